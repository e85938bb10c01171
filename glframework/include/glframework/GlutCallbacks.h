#pragma once

#include <functional>

// The GLUT callbacks of the program. Each forwards its event to the current
// screen (and does nothing with it while no screen is current); the keyboard
// callbacks first log the event and handle the exit keys (Escape, Ctrl+Q,
// Alt+F4), which end the process with status 0. A key is logged as the line
// "Key Down: <character>(<code>)" (or "Key Up: "), its character left out
// for a line feed (code 10) so that the line stays whole, then the line
// "Modifiers: <mask>". A key press that the main loop's key handler takes
// (MainLoop) goes no further; while the game is paused no key and no mouse
// button reaches the screen (a press resumes instead).

// Ticks the frame clock, updates the current screen, posts a redisplay;
// first waits for the frame rate limit (MainLoop). While the main loop
// rests it does none of that and takes itself off GLUT's idle callback.
void onIdle();
// Clears, draws the current screen and then the main loop's overlay, each
// between a matrix push and pop, darkens the bars around a full-screen
// board (Camera::clearBars), swaps.
void onDisplay();
// GLUT's window status (GLUT_HIDDEN, GLUT_FULLY_RETAINED, ...): a hidden
// (minimised, unmapped) window lets the main loop rest.
void onWindowStatus(int status);
// Passes a new window size in pixels to the active camera.
void onReshape(int width, int height);
void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);
void onPassiveMotion(int x, int y);
void onKeyDown(unsigned char key, int x, int y);
void onKeyUp(unsigned char key, int x, int y);
void onSpecialDown(int key, int x, int y);
void onSpecialUp(int key, int x, int y);

// Registers all ten callbacks with GLUT, in the program's fixed order, then
// has the window's visibility reported to onWindowStatus (GLUT's window
// status on the desktop, the page's visibility in the browser).
void registerGlutCallbacks();

// Where the keyboard callbacks read the modifier mask (GLUT_ACTIVE_SHIFT 1,
// GLUT_ACTIVE_CTRL 2, GLUT_ACTIVE_ALT 4); glutGetModifiers by default. Lets the
// keyboard handling run without a window. An empty function restores the default.
void setModifierSource(std::function<int()> source);
// The modifier mask of the key event being handled, from the same source:
// for screens that tell Tab from Shift+Tab.
int keyModifiers();
// Whether the key press being handled (onKeyDown's) only repeats a key held
// down: the key had no release since its last press, or its release came
// together with this press, as the desktop's repeats come. For screens
// where holding a key must not act again and again.
bool isKeyRepeat();
