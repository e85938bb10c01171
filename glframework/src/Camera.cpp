#include "glframework/Camera.h"

#include "glframework/Log.h"

#include <GL/glut.h>
#include <GL/glu.h>


Camera* activeCamera = nullptr;

namespace
{
// The bars beside a full-screen board: the page's own dark grey.
constexpr float BAR_GREY = 0.067f;
} // namespace

Camera::Camera()
    : position(0.0f, 0.0f, 0.0f), width(WORLD_WIDTH), height(WORLD_HEIGHT), aspect(0.0), fieldOfView(55.0),
      perspective(1), boardLeft(0), boardBottom(0), windowWidth(WORLD_WIDTH), windowHeight(WORLD_HEIGHT),
      fullScreen(false)
{
    logLine("Camera initialized");
}

void Camera::setPerspective(int on)
{
    perspective = on;
}

void Camera::setFullScreen(bool on)
{
    fullScreen = on;
}

bool Camera::isFullScreen() const
{
    return fullScreen;
}

void Camera::reshape(int windowW, int windowH)
{
    // In full screen the board is as wide as the window or as its height
    // allows, whichever is less.
    int w = windowW;
    if (fullScreen && windowH > 0 && static_cast<long long>(windowH) * 4 < static_cast<long long>(windowW) * 3)
        w = static_cast<int>(windowH * 4LL / 3);
    const int newHeight = static_cast<int>(w * 0.75);
    // A window 1 pixel wide has no 4:3 height, and asking X for a height of 0
    // is an error that ends the program: refused like a window of no size.
    if (windowW <= 0 || windowH <= 0 || newHeight <= 0)
    {
        logLine("reshape() values bad w:", windowW, " h:", windowH);
        return;
    }

    if (fullScreen)
    {
        windowWidth = windowW;
        windowHeight = windowH;
        boardLeft = (windowW - w) / 2;
        boardBottom = (windowH - newHeight) / 2;
    }
    else
    {
        // If this changes the window's size GLUT reshapes again with the new
        // size, which lands here and asks for the same size: the loop
        // settles at once.
        glutReshapeWindow(w, newHeight);
        windowWidth = w;
        windowHeight = newHeight;
        boardLeft = 0;
        boardBottom = 0;
    }

    width = w;
    height = newHeight;
    aspect = static_cast<double>(w) / newHeight;

    glViewport(boardLeft, boardBottom, w, newHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (perspective != 0)
        gluPerspective(fieldOfView, aspect, 0.1, 1000.0);
    else
        glOrtho(0, w, 0, newHeight, 0, 100);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(static_cast<float>(w / 2), static_cast<float>(newHeight / 2), position.z);
    if (perspective == 0)
        glTranslatef(0.375f, 0.375f, 0.0f); // pixel-centre offset for exact rasterisation
    glScalef(static_cast<float>(w / static_cast<double>(WORLD_WIDTH)),
             static_cast<float>(newHeight / static_cast<double>(WORLD_HEIGHT)), 1.0f);
}

void Camera::clearBars()
{
    if (!fullScreen || (width >= windowWidth && height >= windowHeight))
        return;
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    const GLboolean scissoring = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(BAR_GREY, BAR_GREY, BAR_GREY, 1.0f);
    // Beside the board (left and right) or above and below it.
    if (width < windowWidth)
    {
        glScissor(0, 0, boardLeft, windowHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(boardLeft + width, 0, windowWidth - boardLeft - width, windowHeight);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (height < windowHeight)
    {
        glScissor(0, 0, windowWidth, boardBottom);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, boardBottom + height, windowWidth, windowHeight - boardBottom - height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (scissoring == GL_FALSE)
        glDisable(GL_SCISSOR_TEST);
}

void setActiveCamera(Camera* camera)
{
    activeCamera = camera;
}

Vector3 screenToWorld(int x, int y)
{
    int w = Camera::WORLD_WIDTH;
    int left = 0;
    int top = 0;
    if (activeCamera != nullptr)
    {
        w = activeCamera->width;
        if (activeCamera->isFullScreen())
        {
            left = activeCamera->boardLeft;
            top = activeCamera->windowHeight - activeCamera->boardBottom - activeCamera->height;
        }
    }
    // One scale serves both axes because the board is always 4:3.
    const float scale = static_cast<float>(static_cast<double>(Camera::WORLD_WIDTH) / w);
    return Vector3((x - left) * scale - Camera::WORLD_WIDTH / 2.0f,
                   Camera::WORLD_HEIGHT / 2.0f - (y - top) * scale, 0.0f);
}
