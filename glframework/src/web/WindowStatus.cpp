#include "WindowStatus.h"

#include "glframework/GlutCallbacks.h"

#include <GL/glut.h>
#include <emscripten.h>

// The browser's GLUT has no window status: the page's visibility stands in
// for it. A page in a background tab, or in a browser that is minimised or
// behind the lock screen, is hidden.

// Called by the page's visibility listener below: visible is 1 or 0.
extern "C" EMSCRIPTEN_KEEPALIVE void lumenPageVisibility(int visible)
{
    onWindowStatus(visible != 0 ? GLUT_FULLY_RETAINED : GLUT_HIDDEN);
}

// Listens to the page's visibility and reports it at once, for a page that
// was opened in a background tab. Nothing is reported once the game has
// ended.
//
// From here on the program waits for the page's events, as the desktop's
// GLUT main loop waits for the window system's. Emscripten's runtime would
// end the program as soon as no timer or frame of GLUT's is pending, which
// is so whenever the main loop rests: the runtime is told to stay. Only the
// exit keys end the program (ProgramExit forces the end).
EM_JS(void, listenToPageVisibility, (), {
    runtimeKeepalivePush();
    var report = function() {
        if (!runtimeExited && !ABORT)
            _lumenPageVisibility(document.hidden ? 0 : 1);
    };
    document.addEventListener('visibilitychange', report);
    report();
});

void watchWindowStatus()
{
    listenToPageVisibility();
}
