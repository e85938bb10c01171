#include "glframework/FullScreen.h"

#include "glframework/Camera.h"

#include <GL/freeglut.h>

namespace
{
// What was last asked for: GLUT carries the request out on its next turn
// of the main loop, so its own state lags behind.
bool fullScreenAsked = false;
} // namespace

bool FullScreen::set(bool on)
{
    if (on == fullScreenAsked)
        return on;
    fullScreenAsked = on;
    // The camera must know before the reshape that the change brings, so
    // that it does not ask for a 4:3 window in its place.
    if (activeCamera != nullptr)
        activeCamera->setFullScreen(on);
    if (on)
        glutFullScreen();
    else
        glutLeaveFullScreen();
    return on;
}

bool FullScreen::isOn()
{
    return fullScreenAsked;
}
