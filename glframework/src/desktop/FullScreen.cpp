#include "glframework/FullScreen.h"

#include "glframework/Camera.h"

#include <GL/freeglut.h>

bool FullScreen::set(bool on)
{
    if (on == isOn())
        return on;
    // The camera must know before the reshape that the change brings.
    if (activeCamera != nullptr)
        activeCamera->setFullScreen(on);
    if (on)
        glutFullScreen();
    else
        glutLeaveFullScreen();
    const bool nowOn = isOn();
    if (activeCamera != nullptr)
        activeCamera->setFullScreen(nowOn);
    return nowOn;
}

bool FullScreen::isOn()
{
    return glutGet(GLUT_FULL_SCREEN) != 0;
}
