#include "glframework/FramePacer.h"

#include <algorithm>

namespace
{
// Frames may come this much faster than the limit before they are judged
// too fast: a 60 Hz display's frames wander a little either side of 60.
constexpr double TOLERANCE = 1.25;
} // namespace

FramePacer::FramePacer(double framesPerSecond)
    : interval(framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0), due(0.0), started(false), judged(false),
      spacing(false), gaps(), watchedCount(0), lastWatched(0.0)
{
}

double FramePacer::delayBefore(double now)
{
    if (interval <= 0.0)
        return 0.0;
    if (!judged)
    {
        // The gaps between the frames watched, made from their times.
        if (watchedCount > 0)
            gaps[watchedCount - 1] = now - lastWatched;
        lastWatched = now;
        if (++watchedCount <= SAMPLE_FRAMES)
            return 0.0;
        // The middle gap, so that a stall or two do not sway the judgement.
        std::nth_element(gaps.begin(), gaps.begin() + SAMPLE_FRAMES / 2, gaps.end());
        const double typicalGap = gaps[SAMPLE_FRAMES / 2];
        watchedCount = 0;
        judged = true;
        spacing = typicalGap * TOLERANCE < interval;
    }
    // Until the next rest the display alone holds the frames back.
    if (!spacing)
        return 0.0;
    if (!started || now - due > interval)
    {
        started = true;
        due = now + interval;
        return 0.0;
    }
    const double wait = due - now;
    // The next frame is due one interval after this one was due, not after
    // it came, so that small lateness does not pile up into a lower rate.
    due += interval;
    return wait > 0.0 ? wait : 0.0;
}

void FramePacer::restart()
{
    started = false;
    judged = false;
    spacing = false;
    watchedCount = 0;
}
