/*
 * Keeps two flags, paused and window shown, and treats the loop as resting while either holds.
 * Every flag change goes through change, which on a move out of rest resyncs the frame clock and
 * restarts the pacer, and on a move into or out of rest removes or reinstalls the GLUT idle
 * callback. A redraw is posted while the window shows, then the listener is told. Keys go to the
 * key handler first, and a mouse press while paused resumes the game.
 */
#include "glframework/MainLoop.h"

#include "glframework/FrameClock.h"
#include "glframework/GlutCallbacks.h"

#include "HighResolutionCounter.h"

#include <GL/glut.h>

#include <chrono>
#include <thread>
#include <utility>

MainLoop::MainLoop() : paused(false), windowShown(true), heldRelease(-1) {}

void MainLoop::setPaused(bool paused_)
{
    change(paused, paused_);
}

bool MainLoop::isPaused() const
{
    return paused;
}

void MainLoop::setWindowShown(bool shown)
{
    change(windowShown, shown);
}

bool MainLoop::isWindowShown() const
{
    return windowShown;
}

bool MainLoop::isResting() const
{
    return paused || !windowShown;
}

void MainLoop::setFrameRateLimit(double framesPerSecond)
{
    // A new pacer starts unjudged: it watches frames again before deciding whether to space them.
    pacer = FramePacer(framesPerSecond);
}

void MainLoop::setKeyHandler(KeyHandler handler)
{
    keyHandler = std::move(handler);
}

void MainLoop::setOverlay(Hook overlay_)
{
    overlay = std::move(overlay_);
}

void MainLoop::setChangeListener(Hook listener_)
{
    listener = std::move(listener_);
}

bool MainLoop::offerKey(int key, bool special)
{
    return keyHandler && keyHandler(key, special);
}

bool MainLoop::holdsMouseButton(int button, int state)
{
    // The release of the press that resumed is swallowed too, so the state never sees a release
    // without its press.
    if (state == GLUT_UP && button == heldRelease)
    {
        heldRelease = -1;
        return true;
    }
    if (!paused)
        return false;
    // A turn of the wheel (GLUT's buttons 3 and 4) is no press of the
    // player's: it goes nowhere.
    if (state == GLUT_DOWN && button <= GLUT_RIGHT_BUTTON)
    {
        heldRelease = button;
        setPaused(false);
    }
    return true;
}

void MainLoop::drawOverlay()
{
    if (overlay)
        overlay();
}

void MainLoop::paceFrame()
{
    const double now = static_cast<double>(HighResolutionCounter::now()) /
                       static_cast<double>(HighResolutionCounter::frequency());
    const double wait = pacer.delayBefore(now);
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void MainLoop::change(bool& field, bool value)
{
    if (field == value)
        return;
    const bool wasResting = isResting();
    field = value;
    const bool resting = isResting();
    if (wasResting && !resting)
    {
        // Without the resync, the time spent resting would come out as the next frame's delta.
        frameClock().resync();
        pacer.restart();
    }
    // Only a change between resting and running touches the idle callback.
    if (wasResting != resting)
        glutIdleFunc(resting ? nullptr : onIdle);
    // What the window shows has changed (the overlay); one frame says so.
    if (windowShown)
        glutPostRedisplay();
    if (listener)
        listener();
}

MainLoop& mainLoop()
{
    static MainLoop loop;
    return loop;
}
