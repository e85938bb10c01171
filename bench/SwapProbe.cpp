// A library preloaded into a program (LD_PRELOAD) to watch its buffer swaps
// from outside; the program itself is not changed. Two uses:
// - start-up: at the program's first buffer swap it writes the monotonic
//   clock, in nanoseconds, to the file descriptor named by
//   LUMEN_SWAP_PROBE_FD and ends the program at once;
// - frame rate: after every swap it writes the number of swaps so far, as
//   text, at the start of the file open on the descriptor named by
//   LUMEN_SWAP_COUNT_FD.
#include <GL/glx.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    using SwapFunction = void (*)(Display*, GLXDrawable);
    static auto realSwap = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (realSwap != nullptr)
        realSwap(display, drawable);

    static const char* countText = std::getenv("LUMEN_SWAP_COUNT_FD");
    if (countText != nullptr)
    {
        static long swaps = 0;
        char line[32];
        // Padded, so that a shorter number never leaves digits of a longer one.
        const int length = std::snprintf(line, sizeof line, "%20ld\n", ++swaps);
        if (pwrite(std::atoi(countText), line, static_cast<size_t>(length), 0) < 0)
            _exit(2);
        return;
    }

    // The frame counts as swapped once the X server has taken it.
    XSync(display, False);

    const char* fdText = std::getenv("LUMEN_SWAP_PROBE_FD");
    if (fdText == nullptr)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (write(std::atoi(fdText), line, static_cast<size_t>(length)) < 0)
        _exit(2);
    _exit(0);
}
