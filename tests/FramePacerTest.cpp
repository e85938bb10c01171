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

// Gives the pacer the frames it watches, each drawSeconds after the last
// (stallSeconds after the fifth), and expects every one to go at once.
void watch(FramePacer& pacer, double& now, double drawSeconds, double stallSeconds = 0.0)
{
    for (int i = 0; i <= FramePacer::SAMPLE_FRAMES; ++i)
    {
        EXPECT_EQ(pacer.delayBefore(now), 0.0) << "watched frame " << i;
        now += i == 5 ? stallSeconds : drawSeconds;
    }
}
} // namespace

// Frames that come flat out (swaps that wait for nothing) are watched, found
// too fast, even with a stall among them, and then come at most 60 a second;
// one that comes late is not made up for by rushing the next ones. After a
// rest they are watched again.
TEST(FramePacerTest, HoldsFramesThatComeTooFastToTheLimit)
{
    FramePacer pacer(60.0);
    double now = 10.0;
    watch(pacer, now, 0.002, 0.2);
    EXPECT_NEAR(framesIn(pacer, now, 2.0, 0.002), 120, 1);

    now += 0.5;
    EXPECT_EQ(pacer.delayBefore(now), 0.0);
    EXPECT_NEAR(pacer.delayBefore(now + 0.002), 1.0 / 60.0 - 0.002, 1e-9);

    pacer.restart();
    watch(pacer, now, 0.002);
    EXPECT_GT(pacer.delayBefore(now), 0.0);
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

    FramePacer fast(60.0);
    watch(fast, now, 0.010);
    EXPECT_NEAR(framesIn(fast, now, 1.0, 0.010), 60, 1);

    // A little late is taken from the next wait, so that the rate holds.
    FramePacer steady(50.0);
    watch(steady, now, 0.001);
    now += 1.0;
    EXPECT_EQ(steady.delayBefore(now), 0.0);
    EXPECT_EQ(steady.delayBefore(now + 0.025), 0.0); // 5 ms late
    EXPECT_NEAR(steady.delayBefore(now + 0.026), 0.014, 1e-9);

    FramePacer unlimited(0.0);
    EXPECT_EQ(framesIn(unlimited, now, 0.1, 0.001), 100);
}
