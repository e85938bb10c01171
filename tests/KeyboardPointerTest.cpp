#include "support/CoutCapture.h"
#include "support/PictureTestSupport.h"
#include "KeyboardPointer.h"
#include "Narrator.h"
#include "Puck.h"

#include "glframework/vectors.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
class KeyboardPointerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { setUpPixelWorld(); }

    // Pucks of these brightnesses, in this list order, set apart.
    void makePucks(const std::vector<float>& brightnesses)
    {
        for (float brightness : brightnesses)
        {
            owned.push_back(std::make_unique<Puck>(brightness));
            owned.back()->setPosition(Vector3(60.0f * static_cast<float>(owned.size()), 0.0f, 0.0f));
            pucks.push_back(owned.back().get());
        }
    }

    // The brightnesses Tab (or Shift+Tab) visits in times presses.
    std::vector<float> visits(KeyboardPointer& pointer, int times, bool backwards, const Puck* skip = nullptr)
    {
        std::vector<float> seen;
        for (int i = 0; i < times; ++i)
            seen.push_back(pointer.step(pucks, backwards, skip)->getBrightness());
        return seen;
    }

    CoutCapture quiet; // the pucks' texture lines
    std::vector<std::unique_ptr<Puck>> owned;
    std::vector<Puck*> pucks;
};
} // namespace

TEST_F(KeyboardPointerTest, TabGoesByBrightnessAndWrapsShiftTabGoesBack)
{
    makePucks({40, 90, 40, 10});
    KeyboardPointer pointer;
    EXPECT_EQ(visits(pointer, 5, false), (std::vector<float>{90, 40, 40, 10, 90}));
    // The two of 40 in list order: the first one comes first.
    pointer.reset();
    pointer.step(pucks, false, nullptr);
    EXPECT_EQ(pointer.step(pucks, false, nullptr), pucks[0]);
    EXPECT_EQ(pointer.step(pucks, true, nullptr), pucks[1]);
    // Backwards from nothing starts at the darkest; a skipped puck is passed by.
    pointer.reset();
    EXPECT_EQ(visits(pointer, 3, true, pucks[2]), (std::vector<float>{10, 40, 90}));
    EXPECT_EQ(pointer.step({}, false, nullptr), nullptr);
}

TEST_F(KeyboardPointerTest, FollowsItsPuckUntilArrowsMoveItFasterWhileHeldAndNeverOffTheBoard)
{
    makePucks({50});
    KeyboardPointer pointer;
    EXPECT_FALSE(pointer.update(0.02f)); // handed to the mouse: nothing moves
    pointer.step(pucks, false, nullptr);
    pucks[0]->setPosition(Vector3(-100.0f, 50.0f, 0.0f));
    EXPECT_TRUE(pointer.update(0.02f));
    EXPECT_LT(length(pointer.getPosition() - Vector3(-100.0f, 50.0f, 0.0f)), 1e-4f);

    pointer.pressArrow('a'); // no arrow: nothing moves
    EXPECT_FALSE(pointer.update(0.02f));
    pointer.pressArrow(GLUT_KEY_RIGHT);
    const auto travelled = [&pointer](float seconds) {
        const Vector3 from = pointer.getPosition();
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.01f)
            pointer.update(0.01f);
        return length(pointer.getPosition() - from);
    };
    EXPECT_NEAR(travelled(0.1f), 0.1f * KeyboardPointer::SLOW_SPEED, 5.0f);
    EXPECT_EQ(pointer.getFollowed(), nullptr);
    travelled(KeyboardPointer::SPEED_UP_SECONDS + 0.5f);
    EXPECT_FLOAT_EQ(pointer.getPosition().x, 400.0f); // the board's right edge
    // The other arrow taken between two frames keeps the speed.
    pointer.releaseArrow(GLUT_KEY_RIGHT);
    pointer.pressArrow(GLUT_KEY_LEFT);
    EXPECT_NEAR(travelled(0.1f), 0.1f * KeyboardPointer::FAST_SPEED, 1.0f);
    // Let go for a frame and pressed again: slow again.
    pointer.releaseArrow(GLUT_KEY_LEFT);
    pointer.update(0.01f);
    pointer.pressArrow(GLUT_KEY_UP);
    EXPECT_NEAR(travelled(0.1f), 0.1f * KeyboardPointer::SLOW_SPEED, 5.0f);
    pointer.handToMouse();
    EXPECT_FALSE(pointer.isActive());
}

TEST(NarratorTest, NumbersAreRoundedIntoRangeAndTheGameNeverSpeaksUnaskedTooOften)
{
    EXPECT_EQ(Narrator::shownNumber(44.5f), 45);
    EXPECT_EQ(Narrator::shownNumber(44.49f), 44);
    EXPECT_EQ(Narrator::shownNumber(-3.0f), 0);
    EXPECT_EQ(Narrator::shownNumber(100.4f), 100);
    EXPECT_EQ(Narrator::shownNumber(std::numeric_limits<float>::quiet_NaN()), 0);

    std::vector<std::string> heard;
    Narrator narrator([&heard](const std::string& sentence) { heard.push_back(sentence); });
    narrator.tell("One.");
    narrator.tell("Two.");
    narrator.say("Asked.");
    narrator.tell("Three.");
    narrator.update(Narrator::QUIET_SECONDS - 0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"One.", "Asked."}));
    narrator.update(0.1f);
    narrator.update(10.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"One.", "Asked.", "Two. Three."}));
}
