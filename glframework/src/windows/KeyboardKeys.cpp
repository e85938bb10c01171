#include "KeyboardKeys.h"

// freeglut on Windows already reports Shift+Tab as the character Tab, from
// the WM_CHAR message Windows makes of it.
void deliverKeyboardKeys()
{
}
