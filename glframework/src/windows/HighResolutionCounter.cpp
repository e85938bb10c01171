#include "HighResolutionCounter.h"

#include <windows.h>

// Windows' performance counter, in its own units.
std::int64_t HighResolutionCounter::frequency()
{
    // Fixed at boot, so asked once.
    static const std::int64_t countsPerSecond = [] {
        LARGE_INTEGER value;
        return QueryPerformanceFrequency(&value) && value.QuadPart > 0 ? value.QuadPart : 1;
    }();
    return countsPerSecond;
}

std::int64_t HighResolutionCounter::now()
{
    static const std::int64_t origin = [] {
        LARGE_INTEGER value;
        QueryPerformanceCounter(&value);
        return value.QuadPart;
    }();
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart - origin;
}
