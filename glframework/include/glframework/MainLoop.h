#pragma once

#include "glframework/FramePacer.h"

#include <functional>

// Whether the main loop runs the current screen or rests, and how fast it
// runs. It rests while the game is paused or while its window cannot be
// seen (minimised, unmapped, a browser page in the background):
// then no idle callback is registered with GLUT, so that nothing is updated,
// no frame is drawn but those the window itself asks for (exposed,
// resized), and GLUT sleeps until the next event. When it runs again the
// frame clock measures from that moment, so that the time spent resting
// never reaches the game as one long frame.
//
// While paused the game's input is held back: key presses go to the key
// handler only (the exit keys still work), and a mouse button press only
// resumes: neither it nor its release reaches the screen. Pointer moves
// still do, so that the screen knows where the pointer is.
//
// One program-wide loop (mainLoop()); main thread only. Its GLUT calls need
// glutInit.
class MainLoop
{
public:
    // Given every key press before the current screen, with GLUT's code (a
    // character, or a GLUT_KEY_ code when special); true when it used the
    // key, which then goes no further.
    using KeyHandler = std::function<bool(int key, bool special)>;
    using Hook = std::function<void()>;

    MainLoop();

    // Pauses or resumes the game; resuming while the window is hidden
    // leaves it resting until the window is shown.
    void setPaused(bool paused);
    bool isPaused() const;
    // Whether the window can be seen; GLUT's window status and the browser's
    // page visibility report here.
    void setWindowShown(bool shown);
    bool isWindowShown() const;
    // Paused, or the window hidden.
    bool isResting() const;

    // At most this many frames a second while running (0: no limit); for
    // displays whose swaps do not wait for the screen.
    void setFrameRateLimit(double framesPerSecond);

    // See KeyHandler; an empty function takes no keys.
    void setKeyHandler(KeyHandler handler);
    // Drawn over the current screen in every frame (the game's own layer,
    // such as what says that it is paused).
    void setOverlay(Hook overlay);
    // Told after every change of paused or shown, with the new state
    // already in place.
    void setChangeListener(Hook listener);

    // For the GLUT callbacks. Offers a key press to the key handler.
    bool offerKey(int key, bool special);
    // Whether a mouse button event is held back from the screen: while
    // paused a press of the left, middle or right button resumes and is
    // held back, and so is the release that belongs to it; the wheel's
    // events are held back without resuming.
    bool holdsMouseButton(int button, int state);
    // Draws the overlay, if any.
    void drawOverlay();
    // Waits, in the idle callback, until the next frame is due under the
    // frame rate limit.
    void paceFrame();

private:
    // Sets field (paused or windowShown) to value; on a change, registers
    // or removes GLUT's idle callback as the loop wakes or rests, and tells
    // the listener.
    void change(bool& field, bool value);

    bool paused;
    bool windowShown;
    int heldRelease; // the button whose release is held back, or -1
    FramePacer pacer;
    KeyHandler keyHandler;
    Hook overlay;
    Hook listener;
};

// The program's one main loop.
MainLoop& mainLoop();
