#include "glframework/FramePacer.h"

#include <gtest/gtest.h>

// Frames asked for flat out come at most 60 a second; one that comes late
// is not made up for by rushing the next ones.
TEST(FramePacerTest, SpacesFramesAndNeverCatchesUpAfterAStall)
{
    FramePacer pacer(60.0);
    double now = 10.0;
    int frames = 0;
    // A loop that draws in 2 ms and then waits as it is told, for 2 s.
    while (now < 12.0)
    {
        now += pacer.delayBefore(now);
        ++frames;
        now += 0.002;
    }
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 121);

    // A 0.5 s stall: the next frame goes at once, the one after it a whole
    // frame later, not at once to catch up.
    now += 0.5;
    EXPECT_EQ(pacer.delayBefore(now), 0.0);
    EXPECT_NEAR(pacer.delayBefore(now + 0.002), 1.0 / 60.0 - 0.002, 1e-9);

    // A little late is taken from the next wait, so that the rate holds.
    FramePacer steady(50.0);
    EXPECT_EQ(steady.delayBefore(0.0), 0.0);
    EXPECT_EQ(steady.delayBefore(0.025), 0.0); // 5 ms late
    EXPECT_NEAR(steady.delayBefore(0.026), 0.014, 1e-9);

    FramePacer unlimited(0.0);
    EXPECT_EQ(unlimited.delayBefore(1.0), 0.0);
    EXPECT_EQ(unlimited.delayBefore(1.0), 0.0);
}
