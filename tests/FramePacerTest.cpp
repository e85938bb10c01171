#include "glframework/FramePacer.h"

#include <gtest/gtest.h>

namespace
{
// Runs a loop that draws each frame in drawSeconds and then waits as the
// pacer says, from now for seconds; returns how many frames it drew.
int framesIn(FramePacer& pacer, double& now, double seconds, double drawSeconds)
{
    const double end = now + seconds;
    int frames = 0;
    while (now < end)
    {
        now += pacer.delayBefore(now);
        ++frames;
        now += drawSeconds;
    }
    return frames;
}
} // namespace

// Frames that come flat out (swaps that wait for nothing) are watched, found
// too fast and then come at most 60 a second; one that comes late is not
// made up for by rushing the next ones.
TEST(FramePacerTest, HoldsFramesThatComeTooFastToTheLimit)
{
    FramePacer pacer(60.0);
    double now = 10.0;
    // The watched frames go at once (2 ms each), even with two stalls among
    // them, which do not sway the judgement.
    for (int i = 0; i <= FramePacer::SAMPLE_FRAMES; ++i)
    {
        EXPECT_EQ(pacer.delayBefore(now), 0.0);
        now += i == 5 || i == 20 ? 0.1 : 0.002;
    }
    EXPECT_TRUE(pacer.isSpacing());
    const int frames = framesIn(pacer, now, 2.0, 0.002);
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 121);

    // A 0.5 s stall: the next frame goes at once, the one after it a whole
    // frame later, not at once to catch up.
    now += 0.5;
    EXPECT_EQ(pacer.delayBefore(now), 0.0);
    EXPECT_NEAR(pacer.delayBefore(now + 0.002), 1.0 / 60.0 - 0.002, 1e-9);

    // After a rest the frames are watched again.
    pacer.restart();
    EXPECT_FALSE(pacer.isSpacing());
    EXPECT_EQ(pacer.delayBefore(now), 0.0);
    EXPECT_EQ(pacer.delayBefore(now + 0.002), 0.0);
}

// A display that shows about 60 frames a second holds the frames back
// itself: nothing is added to its pace. One that shows 100 is held to 60.
TEST(FramePacerTest, LeavesADisplaysOwnPaceAlone)
{
    FramePacer pacer(60.0);
    double now = 0.0;
    // A 60 Hz display's frames, a little either side of 1/60 s.
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(pacer.delayBefore(now), 0.0);
        now += (i % 2 == 0 ? 0.0160 : 0.0173);
    }
    EXPECT_FALSE(pacer.isSpacing());

    FramePacer fast(60.0);
    double later = 0.0;
    const int watched = framesIn(fast, later, 0.31, 0.010);
    EXPECT_TRUE(fast.isSpacing());
    EXPECT_NEAR(framesIn(fast, later, 1.0, 0.010), 60, 1);
    EXPECT_EQ(watched, FramePacer::SAMPLE_FRAMES + 1);

    // A little late is taken from the next wait, so that the rate holds.
    FramePacer steady(50.0);
    double time = 0.0;
    framesIn(steady, time, 0.0305, 0.001);
    ASSERT_TRUE(steady.isSpacing());
    EXPECT_EQ(steady.delayBefore(1.0), 0.0);
    EXPECT_EQ(steady.delayBefore(1.025), 0.0); // 5 ms late
    EXPECT_NEAR(steady.delayBefore(1.026), 0.014, 1e-9);

    FramePacer unlimited(0.0);
    double anyTime = 0.0;
    EXPECT_EQ(framesIn(unlimited, anyTime, 0.1, 0.001), 100);
    EXPECT_FALSE(unlimited.isSpacing());
}
