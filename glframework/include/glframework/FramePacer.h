#pragma once

// Spaces frames so that no more than a given number are shown each second,
// for displays whose buffer swaps do not wait for the screen (no swap
// control, or vertical sync forced off), where the game would otherwise
// draw flat out. Pure arithmetic on times the caller reads: it never waits
// itself.
class FramePacer
{
public:
    // framesPerSecond 0 or less: no limit.
    explicit FramePacer(double framesPerSecond = 0.0);

    // Called once per frame with the monotonic time now, in seconds (any
    // origin): the seconds to wait before the frame, 0 when it may go at
    // once. Frames come at most framesPerSecond a second on average; a frame
    // that comes more than one frame's time late starts the spacing afresh
    // from itself, so that a stall is never followed by a burst of frames
    // to catch up.
    double delayBefore(double now);
    // Forgets the last frame: the next one goes at once (after a rest).
    void restart();

private:
    double interval; // seconds between frames; 0 without a limit
    double due;      // the earliest time of the next frame
    bool started;
};
