/*
 * Shows the splash on enter with page reset to 0; the first left-button release swaps in the
 * instructions and sets page to 1, and the next one changes state to liveMode.
 */
#include "StartState.h"

#include "Screens.h"

#include <GL/glut.h>

StartState::StartState(const char* name_) : PictureState(name_), page(0) {}

bool StartState::enter(State*)
{
    showPicture("./img/splash.jpg");
    page = 0;
    narrator.splashShown();
    return true;
}

void StartState::mouseButton(int button, int state, int, int)
{
    // Only the release counts, so each click advances one step.
    if (button != GLUT_LEFT_BUTTON || state != GLUT_UP)
        return;
    if (page == 0)
    {
        page += 1;
        background.setTexture("./img/instructions.jpg");
        narrator.instructionsShown();
        return;
    }
    changeState(&liveMode);
}

int StartState::getPage() const
{
    return page;
}
