#pragma once

#include "glframework/Vector3.h"

// Owns the window's viewport and projection. Whatever size the window is
// given, the camera asks it back into a 4:3 shape (the width decides) and sets
// the matrices so that the world always spans x -400..400 and y -300..300
// world units, origin at the window's centre, y up. In full screen it keeps
// the window's size and shows the world on the largest 4:3 board that fits,
// centred, with dark bars beside or above and below it.
class Camera
{
public:
    // The world the window always shows, in world units, centred on the origin.
    static constexpr int WORLD_WIDTH = 800;
    static constexpr int WORLD_HEIGHT = 600;

    // Perspective on, 800 x 600; prints "Camera initialized".
    Camera();

    // Nonzero: perspective projection (55 degree field of view); 0:
    // orthographic. Takes effect at the next reshape.
    void setPerspective(int on);
    // Full screen (true) or a window (false). In full screen a reshape
    // never asks for another window size: the board is the largest 4:3
    // rectangle inside the window, centred. Takes effect at the next
    // reshape.
    void setFullScreen(bool on);
    bool isFullScreen() const;

    // Applies a window size in pixels: asks GLUT for width x (width * 0.75),
    // sets viewport, projection and the base model-view matrix. A width or
    // height of 0 or less, or a width of 1 (whose 4:3 height would be 0), is
    // refused with the line "reshape() values bad w:<width> h:<height>" and
    // changes nothing.
    // In full screen, no size is asked for and the viewport is the board.
    // Needs a current GL context and a GLUT window.
    void reshape(int width, int height);
    // Clears the bars around a full-screen board to a dark colour, leaving
    // the clear colour and the scissor test as they were; without bars it
    // does nothing. Needs a current GL context.
    void clearBars();

    // Only z is used: the eye depth the model-view matrix is translated by.
    Vector3 position;
    int width;         // pixels, after the last accepted reshape
    int height;        // pixels, always width * 0.75 truncated
    double aspect;     // width / height; 0 until the first reshape
    double fieldOfView; // degrees, perspective mode only
    int perspective;   // nonzero: perspective; 0: orthographic
    // The board's place in the window, in pixels: from the window's left
    // and bottom edges (0 but in full screen), and the window's own size.
    int boardLeft;
    int boardBottom;
    int windowWidth;
    int windowHeight;

private:
    bool fullScreen;
};

// The camera that receives reshapes and that screenToWorld reads; null until set.
extern Camera* activeCamera;

// Makes camera the active one (not owned).
void setActiveCamera(Camera* camera);

// Turns a window pixel (origin top-left, y down, as GLUT gives it) into a
// world point in the plane z = 0, through the board where it lies in the
// window (full screen). Without an active camera an 800 x 600 window is
// assumed.
Vector3 screenToWorld(int x, int y);
