/*
 * Chooses a GLX swap-control extension and loads its functions through glXGetProcAddressARB, so
 * initVSync must run once a GLX context is current and before the other calls. vsyncAvailable is
 * then true only if every function the chosen extension needs was found. setVSync and isVSyncOn
 * use the EXT path whenever its pointer is set, and the MESA path otherwise.
 */
#include "glframework/RenderSettings.h"

#include "glframework/Log.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

// Vertical sync on the desktop: GLX's swap control extensions.

namespace
{
using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);
using GetSwapIntervalMesa = int (*)();

// Set only by initVSync; until it is true, setVSync does nothing and isVSyncOn returns false.
bool vsyncAvailable = false;
SwapIntervalExt swapIntervalExt = nullptr;
SwapIntervalMesa swapIntervalMesa = nullptr;
GetSwapIntervalMesa getSwapIntervalMesa = nullptr;

bool hasExtension(const char* extensions, const char* name)
{
    // Whole-word match, so that one name cannot hide inside a longer one.
    const std::size_t length = std::strlen(name);
    // The search resumes past each rejected match. For example, in "GLX_EXT_swap_control_tear
    // GLX_EXT_swap_control" the first hit is followed by '_', so the loop goes on to the second.
    for (const char* at = extensions; (at = std::strstr(at, name)) != nullptr; at += length)
    {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

void* lookUp(const char* name)
{
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}
} // namespace

void initVSync()
{
    Display* display = glXGetCurrentDisplay();
    const char* extensions =
        display != nullptr ? glXQueryExtensionsString(display, DefaultScreen(display)) : nullptr;
    // EXT is preferred; if its function is missing, MESA is not tried even when listed, and vsync
    // stays unavailable.
    if (extensions != nullptr && hasExtension(extensions, "GLX_EXT_swap_control"))
    {
        swapIntervalExt = reinterpret_cast<SwapIntervalExt>(lookUp("glXSwapIntervalEXT"));
        vsyncAvailable = swapIntervalExt != nullptr;
    }
    else if (extensions != nullptr && hasExtension(extensions, "GLX_MESA_swap_control"))
    {
        swapIntervalMesa = reinterpret_cast<SwapIntervalMesa>(lookUp("glXSwapIntervalMESA"));
        getSwapIntervalMesa = reinterpret_cast<GetSwapIntervalMesa>(lookUp("glXGetSwapIntervalMESA"));
        vsyncAvailable = swapIntervalMesa != nullptr && getSwapIntervalMesa != nullptr;
    }
    if (!vsyncAvailable)
        logLine("VSync control disabled.");
}

void setVSync(bool on)
{
    if (!vsyncAvailable)
        return;
    // A non-null EXT pointer means the EXT branch was taken; otherwise both MESA pointers were
    // checked non-null.
    if (swapIntervalExt != nullptr)
        swapIntervalExt(glXGetCurrentDisplay(), glXGetCurrentDrawable(), on ? 1 : 0);
    else
        swapIntervalMesa(on ? 1u : 0u);
    logLine("VSync ", (on ? "enabled" : "disabled"));
}

bool isVSyncOn()
{
    if (!vsyncAvailable)
        return false;
    if (swapIntervalExt != nullptr)
    {
        unsigned int interval = 0;
        glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_SWAP_INTERVAL_EXT,
                         &interval);
        // An interval of 0 means off; any positive interval counts as on.
        return interval > 0;
    }
    return getSwapIntervalMesa() > 0;
}

bool isVSyncAvailable()
{
    return vsyncAvailable;
}

bool areSwapsPacedByDisplay()
{
    // A swap interval of 1 is no promise: drivers may ignore it.
    return false;
}
