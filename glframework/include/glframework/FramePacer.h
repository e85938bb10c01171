#pragma once

#include <array>

// Spaces frames so that no more than a given number are shown each second,
// for displays whose buffer swaps do not wait for the screen (no swap
// control, vertical sync forced off, or a driver that offers swap control
// and ignores it), where the game would otherwise draw flat out. Whether
// they wait is judged from the frames' real timing, not from what the
// driver says: the first frames after a start or a rest go unspaced while
// their times are watched, and only if they came faster than the limit
// allows (by more than a quarter) are the frames after them spaced. So a
// display that shows 60 frames a second paces the game itself, while one
// that is faster, or swaps that wait for nothing, are held to the limit.
// Pure arithmetic on times the caller reads: it never waits itself.
class FramePacer
{
public:
    // Frames watched before judging.
    static constexpr int SAMPLE_FRAMES = 30;

    // framesPerSecond 0 or less: no limit.
    explicit FramePacer(double framesPerSecond = 0.0);

    // Called once per frame with the monotonic time now, in seconds (any
    // origin): the seconds to wait before the frame, 0 when it may go at
    // once. Once spacing, frames come at most framesPerSecond a second on
    // average; a frame that comes more than one frame's time late starts
    // the spacing afresh from itself, so that a stall is never followed by
    // a burst of frames to catch up.
    double delayBefore(double now);
    // Forgets the frames so far, after a rest: the next one goes at once,
    // and the frames are watched and judged again.
    void restart();

private:
    double interval; // seconds between frames; 0 without a limit
    double due;      // the earliest time of the next frame
    bool started;    // due holds a time
    bool judged;     // the frames since the last rest are judged
    bool spacing;    // judged too fast: swaps hold nothing back
    std::array<double, SAMPLE_FRAMES> gaps; // between the frames watched
    int watchedCount;   // frames watched since the last rest
    double lastWatched; // the time of the last frame watched
};
