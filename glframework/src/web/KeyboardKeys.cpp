#include "KeyboardKeys.h"

// The browser's GLUT gives Shift+Tab as Tab with Shift held already; the
// page's script (lumen-post.js) gives Backspace as its character.
void deliverKeyboardKeys()
{
}
