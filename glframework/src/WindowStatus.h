#pragma once

// Has the platform report whether the window can be seen to onWindowStatus:
// GLUT's window status on the desktop, the page's visibility in the browser.
// Called once, with the window made.
void watchWindowStatus();
