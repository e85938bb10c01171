#include "support/GameLog.h"
#include "support/GameProcess.h"
#include "support/RealTime.h"
#include "support/ScreenshotPucks.h"
#include "support/TempFolder.h"
#include "support/WindowPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// The real game played by keys alone, as a player without a mouse plays it:
// nothing is pointed at or clicked with the mouse. Its settings are kept in
// a folder of the test's, so that a second run finds what the first kept.
class KeyboardAppTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(folder.path.empty()); }

    std::vector<std::string> environment() const
    {
        return {"XDG_CONFIG_HOME=" + folder.path + "/config", "SDL_AUDIODRIVER=dummy"};
    }

    // Starts at the splash and goes into play with Enter and Space; the
    // window's id, once the pucks are in.
    static std::string keysIntoPlay(GameProcess& game)
    {
        const std::string window = game.findWindow(30);
        EXPECT_FALSE(window.empty()) << GameLog::dump(game.lines());
        EXPECT_TRUE(game.waitForMainLoop(20)) << GameLog::dump(game.lines());
        GameProcess::xdotool("windowfocus --sync " + window);
        key(window, "Return");
        EXPECT_TRUE(game.waitForLine("Loaded texture ./img/instructions.jpg", 10)) << GameLog::dump(game.lines());
        key(window, "space");
        EXPECT_TRUE(game.waitForLine("Playing gong", 10)) << GameLog::dump(game.lines());
        pause(2.0); // the opening, then the pucks
        return window;
    }

    static void key(const std::string& window, const std::string& keys)
    {
        GameProcess::xdotool("key --delay 60 --window " + window + " " + keys);
        pause(0.15);
    }

    // How many whole pucks in a grab carry a number: white digits with dark
    // edges across their middle, where a bare puck is one smooth grey.
    static int pucksWithNumbers(const std::string& window, int& seenPucks)
    {
        const WindowPicture shot = WindowPicture::grab(window);
        const ScreenshotPucks seen(shot.rgb, shot.width, shot.height);
        seenPucks = static_cast<int>(seen.whole().size());
        int numbered = 0;
        for (const ScreenshotPucks::Seen& puck : seen.whole())
        {
            int dark = 0;
            int light = 0;
            for (int y = static_cast<int>(puck.y) - 8; y <= static_cast<int>(puck.y) + 8; ++y)
                for (int x = static_cast<int>(puck.x) - 12; x <= static_cast<int>(puck.x) + 12; ++x)
                {
                    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
                        continue;
                    const std::uint8_t* pixel = &shot.rgb[3 * (static_cast<std::size_t>(y) * shot.width + x)];
                    dark += *std::max_element(pixel, pixel + 3) < 45;
                    light += *std::min_element(pixel, pixel + 3) > 215;
                }
            numbered += dark >= 6 && light >= 6;
        }
        return numbered;
    }

    // Whether, within timeoutSeconds, a grab shows all the whole pucks in
    // it but one (at least six of them) numbered.
    static bool numbersShown(const std::string& window, double timeoutSeconds)
    {
        const Clock::time_point start = Clock::now();
        int seen = 0;
        int numbered = 0;
        do
        {
            numbered = pucksWithNumbers(window, seen);
            if (numbered >= std::max(seen - 1, 6))
                return true;
            pause(0.1);
        } while (secondsSince(start) < timeoutSeconds);
        std::cout << numbered << " of " << seen << " pucks seen with numbers\n";
        return false;
    }

    TempFolder folder{"keyboard-app"};
};
} // namespace

TEST_F(KeyboardAppTest, AWholeGameByKeysAndTheNumbersKept)
{
    {
        GameProcess game(environment());
        const std::string window = keysIntoPlay(game);
        const auto dump = [&game] { return GameLog::dump(game.lines()); };

        // Tab and Enter on the brightest puck pick it; Tab and Enter on the
        // next (89) give it 11 of the picked puck's light.
        key(window, "Tab Return");
        ASSERT_TRUE(game.waitForCount("Playing accept", 1, 3)) << dump();
        key(window, "Tab Return");
        ASSERT_TRUE(game.waitForCount("Playing transfer", 1, 3)) << dump();
        pause(0.6);

        // Picked, the pointer nudged off the puck's centre by an arrow, and
        // Enter sends the puck that way: no transfer.
        key(window, "Tab Return");
        ASSERT_TRUE(game.waitForCount("Playing accept", 2, 3)) << dump();
        GameProcess::xdotool("keydown --window " + window + " Right");
        pause(0.1);
        GameProcess::xdotool("keyup --window " + window + " Right");
        key(window, "Return");
        ASSERT_TRUE(game.waitForCount("Playing accept", 3, 3)) << dump();

        // Backspace lets go of a picked puck, silently (it sends nothing
        // off): the next Tab and Enter pick again instead of moving light.
        key(window, "Tab Return");
        ASSERT_TRUE(game.waitForCount("Playing accept", 4, 3)) << dump();
        key(window, "BackSpace");
        pause(0.3);
        EXPECT_EQ(game.count("Playing accept"), 4) << dump();
        key(window, "Tab Return");
        ASSERT_TRUE(game.waitForCount("Playing accept", 5, 3)) << dump();
        EXPECT_EQ(game.count("Playing transfer"), 1) << dump();

        // V: every puck seen carries its number; none did before.
        int seen = 0;
        EXPECT_EQ(pucksWithNumbers(window, seen), 0);
        key(window, "v");
        EXPECT_TRUE(numbersShown(window, 2.0));

        // q ends the game; Enter after the end screen's wait starts the next.
        key(window, "q");
        ASSERT_TRUE(game.waitForLine("Loaded texture ./img/win.jpg", 5)) << dump();
        pause(4.2);
        const int gongs = game.count("Playing gong");
        key(window, "Return");
        ASSERT_TRUE(game.waitForCount("Playing gong", gongs + 1, 5)) << dump();
        // Checked while it runs: a sanitizer build reports after the end.
        EXPECT_TRUE(GameLog::unordinary(game.lines()).empty()) << GameLog::dump(GameLog::unordinary(game.lines()));
        key(window, "Escape");
        EXPECT_EQ(game.waitExit(10), 0) << dump();
    }
    // The numbers stay shown in the next run.
    GameProcess game(environment());
    const std::string window = keysIntoPlay(game);
    EXPECT_TRUE(numbersShown(window, 2.0));
    key(window, "Escape");
    EXPECT_EQ(game.waitExit(10), 0) << GameLog::dump(game.lines());
}
