#include "KeyboardKeys.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

// With Shift, X turns Tab into the key symbol ISO_Left_Tab, for which Xlib
// gives GLUT no character: freeglut would report neither its press nor its
// release. Xlib lets a program name the text of a key symbol on its own
// connection, which is GLUT's: there it reads as a Tab.
void deliverKeyboardKeys()
{
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr)
        return;
    const unsigned char tab[] = {'\t'};
    XRebindKeysym(display, XK_ISO_Left_Tab, nullptr, 0, tab, 1);
}
