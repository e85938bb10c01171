#include "glframework/WindowIdentity.h"

// On Windows a window is tied to its program, not to a class name, and
// freeglut gives its windows the icon resource "GLUT_ICON" of the program
// file, which the program's resource script supplies: nothing to do here.
void WindowIdentity::apply(const char*, const char*, const EncodedPicture*, std::size_t)
{
}
