#include "glframework/FramePacer.h"

FramePacer::FramePacer(double framesPerSecond)
    : interval(framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0), due(0.0), started(false)
{
}

double FramePacer::delayBefore(double now)
{
    if (interval <= 0.0)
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
}
