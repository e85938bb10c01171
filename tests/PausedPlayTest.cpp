#include "support/PlayDriver.h"
#include "support/TempFolder.h"
#include "Puck.h"
#include "Screens.h"
#include "Selection.h"

#include "glframework/FrameClock.h"
#include "glframework/GlutCallbacks.h"
#include "glframework/MainLoop.h"
#include "glframework/State.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<Vector3> puckPositions()
{
    std::vector<Vector3> positions;
    for (const Puck* puck : liveMode.getPucks())
        positions.push_back(puck->getPosition());
    return positions;
}

bool samePositions(const std::vector<Vector3>& a, const std::vector<Vector3>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return a.size() == b.size();
}
} // namespace

// A game paused by P, as the keys and the mouse reach it: the board stands
// still however long the pause, the clock does not count it, a press only
// resumes, the game's keys wait, and the sound is held.
TEST(PausedPlayTest, APausedGameStandsStillAndAPressOnlyResumes)
{
    TempFolder config("paused-play");
    ASSERT_FALSE(config.path.empty());
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string restoredConfig = oldConfig != nullptr ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    PlayDriver driver;
    comforts.start();
    driver.startGame();
    driver.runOpening();
    MainLoop& loop = mainLoop();
    ASSERT_EQ(liveMode.getPucks().size(), static_cast<std::size_t>(LiveMode::PUCK_COUNT));

    onKeyDown('p', 0, 0);
    ASSERT_TRUE(loop.isPaused());
    EXPECT_TRUE(liveMode.getSounds().isPaused());
    const std::vector<Vector3> before = puckPositions();
    const float left = liveMode.getLeftLevel();
    driver.run(2.0f); // the clock runs on; the loop does not
    EXPECT_TRUE(samePositions(puckPositions(), before));
    EXPECT_EQ(liveMode.getLeftLevel(), left);
    onKeyUp('q', 0, 0); // the shortcut to the end screen waits too
    EXPECT_EQ(currentState, &liveMode);

    // A press on a puck resumes and does nothing else, nor does its release.
    const Puck* puck = liveMode.getPucks()[2];
    driver.pointAt(puck->getPosition());
    driver.click(puck->getPosition());
    EXPECT_FALSE(loop.isPaused());
    EXPECT_FALSE(liveMode.getSounds().isPaused());
    EXPECT_NE(liveMode.getSelection()->getMode(), Aiming);
    // The first frame after the pause is a frame's length, not the pause's.
    driver.frame(0.01f);
    EXPECT_FLOAT_EQ(getFrameDelta(), 0.01f);
    EXPECT_FALSE(samePositions(puckPositions(), before));
    driver.click(puck->getPosition());
    EXPECT_EQ(liveMode.getSelection()->getMode(), Aiming) << "a press while running picks";

    // An arrow let go while paused, its release held back, moves the
    // keyboard's pointer no more once play goes on.
    onSpecialDown(GLUT_KEY_RIGHT, 0, 0);
    driver.frame(0.01f);
    onKeyDown('p', 0, 0);
    onSpecialUp(GLUT_KEY_RIGHT, 0, 0);
    onKeyDown('p', 0, 0);
    const float pointerX = liveMode.getKeyboardPointer().getPosition().x;
    driver.run(0.1f);
    EXPECT_EQ(liveMode.getKeyboardPointer().getPosition().x, pointerX);

    // M, kept in the player's settings.
    onKeyDown('m', 0, 0);
    EXPECT_TRUE(liveMode.getSounds().isMuted());
    onKeyDown('m', 0, 0);

    // Outside play P does nothing.
    changeState(&endState);
    onKeyDown('p', 0, 0);
    EXPECT_FALSE(loop.isPaused());

    const std::vector<std::string> lines = driver.log.lines();
    const std::vector<std::string> expected = {"Game paused",    "Sounds paused", "Game resumed", "Sounds resumed",
                                               "Game paused",    "Sounds paused", "Game resumed", "Sounds resumed",
                                               "Sound off",      "Sound on"};
    std::vector<std::string> seen;
    for (const std::string& line : lines)
        if (line.rfind("Game ", 0) == 0 || line.rfind("Sound", 0) == 0)
            seen.push_back(line);
    EXPECT_EQ(seen, expected);

    loop.setKeyHandler(nullptr);
    loop.setOverlay(nullptr);
    loop.setChangeListener(nullptr);
    setenv("XDG_CONFIG_HOME", restoredConfig.c_str(), 1);
}
