#include "glframework/RenderSettings.h"

#include "glframework/Log.h"

#include <windows.h>

#include <GL/gl.h>

#include <cstring>

// Vertical sync on Windows: the WGL_EXT_swap_control extension, whose two
// functions the driver hands out through wglGetProcAddress.

namespace
{
using SwapInterval = BOOL(WINAPI*)(int);
using GetSwapInterval = int(WINAPI*)();

bool vsyncAvailable = false;
SwapInterval swapInterval = nullptr;
GetSwapInterval getSwapInterval = nullptr;
} // namespace

void initVSync()
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions != nullptr && std::strstr(extensions, "WGL_EXT_swap_control") != nullptr)
    {
        swapInterval = reinterpret_cast<SwapInterval>(
            reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
        getSwapInterval = reinterpret_cast<GetSwapInterval>(
            reinterpret_cast<void*>(wglGetProcAddress("wglGetSwapIntervalEXT")));
        // A driver that names the extension but hands out no functions has
        // no swap control to use: calling through a null pointer would crash.
        vsyncAvailable = swapInterval != nullptr && getSwapInterval != nullptr;
    }
    if (!vsyncAvailable)
        logLine("VSync control disabled.");
}

void setVSync(bool on)
{
    if (!vsyncAvailable)
        return;
    swapInterval(on ? 1 : 0);
    logLine("VSync ", (on ? "enabled" : "disabled"));
}

bool isVSyncOn()
{
    return vsyncAvailable && getSwapInterval() > 0;
}

bool isVSyncAvailable()
{
    return vsyncAvailable;
}

bool areSwapsPacedByDisplay()
{
    // A swap interval of 1 is no promise: drivers may ignore it (Wine on a
    // virtual display does).
    return false;
}
