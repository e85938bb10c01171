/*
 * Shows one picture sprite and turns a released Enter or Space into the screen's own left-button
 * release.
 */
#include "PictureState.h"

#include <GL/glut.h>

PictureState::PictureState(const char* name_) : State(name_) {}

void PictureState::draw()
{
    background.draw();
}

void PictureState::showPicture(const char* fileName)
{
    background = Sprite();
    background.setScale(PICTURE_SCALE);
    background.setTexture(fileName);
}

void PictureState::keyUp(unsigned char key, int x, int y)
{
    // Key presses are ignored; only the release acts.
    if (key == '\r' || key == ' ')
        mouseButton(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}
