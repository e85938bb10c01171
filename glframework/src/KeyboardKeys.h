#pragma once

// Has the platform's GLUT deliver the keys that play by keyboard uses as
// freeglut on X delivers a plain key: Shift+Tab as the character Tab (9),
// with Shift in the modifiers. Called once, with the window made.
void deliverKeyboardKeys();
