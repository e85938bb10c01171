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

    // Asks for full screen (true) or a window (false); returns whether the
    // window is full screen now. Needs the window and glutInit.
    static bool set(bool on);
    // Whether the window is full screen.
    static bool isOn();
};
