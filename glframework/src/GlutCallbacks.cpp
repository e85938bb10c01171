#include "glframework/GlutCallbacks.h"

#include "glframework/Camera.h"
#include "glframework/FrameClock.h"
#include "glframework/Log.h"
#include "glframework/MainLoop.h"
#include "glframework/State.h"

#include "KeyboardKeys.h"
#include "ProgramExit.h"
#include "WindowStatus.h"

#include <GL/glut.h>

#include <array>
#include <chrono>
#include <utility>

namespace
{
std::function<int()> modifierSource;

// Which ordinary keys are down, when each was last released, and what the
// press being handled was found to be.
using KeyClock = std::chrono::steady_clock;
std::array<bool, 256> keysDown{};
std::array<KeyClock::time_point, 256> keyReleases{};
bool repeating = false;
// A release and a press closer than this are one held key's repeat: no
// finger lets go and presses again so fast.
constexpr auto REPEAT_GAP = std::chrono::milliseconds(4);

// Logs one key event as its two lines; returns the modifier mask it logged.
int logKey(const char* label, unsigned char key)
{
    // A line feed (Ctrl+J, the Linefeed key) would break its line in two:
    // only its code is written.
    if (key == '\n')
        logLine(label, "(", static_cast<unsigned>(key), ")");
    else
        logLine(label, key, "(", static_cast<unsigned>(key), ")");
    const int modifiers = keyModifiers();
    logLine("Modifiers: ", modifiers);
    return modifiers;
}

int logSpecial(const char* label, int key)
{
    logLine(label, key, "(", key, ")");
    const int modifiers = keyModifiers();
    logLine("Modifiers: ", modifiers);
    return modifiers;
}
} // namespace

void setModifierSource(std::function<int()> source)
{
    modifierSource = std::move(source);
}

int keyModifiers()
{
    if (modifierSource)
        return modifierSource();
    return glutGetModifiers();
}

void onIdle()
{
    MainLoop& loop = mainLoop();
    // A loop that has come to rest stops being called; GLUT then sleeps
    // until an event.
    if (loop.isResting())
    {
        glutIdleFunc(nullptr);
        return;
    }
    loop.paceFrame();
    tickFrameClock();
    if (currentState != nullptr)
        currentState->update();
    glutPostRedisplay();
}

void onDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    if (currentState != nullptr)
        currentState->draw();
    glPopMatrix();
    glPushMatrix();
    mainLoop().drawOverlay();
    glPopMatrix();
    if (activeCamera != nullptr)
        activeCamera->clearBars();
    glutSwapBuffers();
}

void onReshape(int width, int height)
{
    if (activeCamera != nullptr)
        activeCamera->reshape(width, height);
}

void onWindowStatus(int status)
{
    // Covered by other windows is not hidden: X says so of a window shrunk
    // to a pixel, and a window manager may say so of a window only briefly
    // under another.
    mainLoop().setWindowShown(status != GLUT_HIDDEN);
}

void onMouse(int button, int state, int x, int y)
{
    if (mainLoop().holdsMouseButton(button, state))
        return;
    if (currentState != nullptr)
        currentState->mouseButton(button, state, x, y);
}

void onMotion(int x, int y)
{
    if (currentState != nullptr)
        currentState->mouseDrag(x, y);
}

void onPassiveMotion(int x, int y)
{
    if (currentState != nullptr)
        currentState->mouseMove(x, y);
}

bool isKeyRepeat()
{
    return repeating;
}

void onKeyDown(unsigned char key, int x, int y)
{
    logKey("Key Down: ", key);
    repeating = keysDown[key] || KeyClock::now() - keyReleases[key] < REPEAT_GAP;
    keysDown[key] = true;
    if (key == 27) // Escape
        ProgramExit::now(0);
    if (key == 17) // Ctrl+Q arrives as its control code
        ProgramExit::now(0);
    if (mainLoop().offerKey(key, false) || mainLoop().isPaused())
        return;
    if (currentState != nullptr)
        currentState->keyDown(key, x, y);
}

void onKeyUp(unsigned char key, int x, int y)
{
    logKey("Key Up: ", key);
    keysDown[key] = false;
    keyReleases[key] = KeyClock::now();
    if (mainLoop().isPaused())
        return;
    if (currentState != nullptr)
        currentState->keyUp(key, x, y);
}

void onSpecialDown(int key, int x, int y)
{
    const int modifiers = logSpecial("Special Down: ", key);
    if (key == GLUT_KEY_F4 && (modifiers & GLUT_ACTIVE_ALT) != 0)
        ProgramExit::now(0);
    if (mainLoop().offerKey(key, true) || mainLoop().isPaused())
        return;
    if (currentState != nullptr)
        currentState->specialKeyDown(key, x, y);
}

void onSpecialUp(int key, int x, int y)
{
    logSpecial("Special Up: ", key);
    if (mainLoop().isPaused())
        return;
    if (currentState != nullptr)
        currentState->specialKeyUp(key, x, y);
}

void registerGlutCallbacks()
{
    glutReshapeFunc(onReshape);
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutKeyboardFunc(onKeyDown);
    glutKeyboardUpFunc(onKeyUp);
    glutSpecialFunc(onSpecialDown);
    glutSpecialUpFunc(onSpecialUp);
    watchWindowStatus();
    deliverKeyboardKeys();
}
