#include "glframework/FullScreen.h"

// The page puts itself into full screen; the game's board is fitted to it
// by the page.

bool FullScreen::set(bool)
{
    return false;
}

bool FullScreen::isOn()
{
    return false;
}
