# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, for std::thread). Used for the game and for the libraries
# tools/build-windows.sh builds for it. The environment's
# LUMEN_WINDOWS_PREFIX, when set, is where those libraries are installed
# (read from the environment so that CMake's trial builds see it too).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# Headers and libraries come from the cross compiler's own folder and the
# libraries' prefix, never from the Linux system's.
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
if(DEFINED ENV{LUMEN_WINDOWS_PREFIX})
    list(APPEND CMAKE_FIND_ROOT_PATH $ENV{LUMEN_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built for Windows run here under Wine (ctest, try_run).
find_program(LUMEN_WINE wine)
if(LUMEN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMEN_WINE})
endif()
