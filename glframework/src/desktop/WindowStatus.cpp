/*
 * Hands GLUT's window status reports for the window to onWindowStatus.
 */
#include "WindowStatus.h"

#include "glframework/GlutCallbacks.h"

#include <GL/freeglut.h>

void watchWindowStatus()
{
    glutWindowStatusFunc(onWindowStatus);
}
