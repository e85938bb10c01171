#pragma once

// Full screen for the program's one window. On the desktop it is GLUT's
// (the window manager's full-screen state, or a window as large as the
// screen where there is no window manager), with the active camera told to
// keep the board 4:3 inside it; leaving it gives back the window as it
// was. In the browser the page goes full screen itself (the browser's own
// key, or the page's button), so these do nothing there.
class FullScreen
{
public:
    FullScreen() = delete;

    // Asks for full screen (true) or a window (false); returns whether full
    // screen is what the window has been asked for now (false where the
    // platform has no full screen of its own). The window changes on GLUT's
    // next turn. Needs the window and glutInit.
    static bool set(bool on);
    // Whether full screen is what the window was last asked for.
    static bool isOn();
};
