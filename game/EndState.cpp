/*
 * Runs the end screen: enter picks the picture from won and notes the time, update tells the
 * narrator once when the wait is over, and a left release after it returns to liveMode.
 */
#include "EndState.h"

#include "Screens.h"

#include "glframework/FrameClock.h"

#include <GL/glut.h>

EndState::EndState(const char* name_) : PictureState(name_), won(false), enterTime(0.0f), readySaid(false) {}

bool EndState::enter(State*)
{
    showPicture(won ? "./img/win.jpg" : "./img/lose.jpg");
    enterTime = static_cast<float>(getCurrentTime());
    readySaid = false;
    narrator.outcome(won);
    return true;
}

void EndState::mouseButton(int button, int state, int, int)
{
    if (button != GLUT_LEFT_BUTTON || state != GLUT_UP)
        return;
    if (isReady())
        changeState(&liveMode);
}

void EndState::update()
{
    if (!readySaid && isReady())
    {
        readySaid = true;
        narrator.playAgainReady();
    }
    narrator.update(getFrameDelta());
}

bool EndState::isReady() const
{
    // Strictly more than 3: a click at exactly 3 seconds is still too early.
    return getCurrentTime() - enterTime > 3.0;
}
