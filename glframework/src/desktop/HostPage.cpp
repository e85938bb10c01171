#include "glframework/HostPage.h"

// No page around the desktop's window.

void HostPage::setSwitch(const char*, bool)
{
}

void HostPage::say(const char*)
{
}
