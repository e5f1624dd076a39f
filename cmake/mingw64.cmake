# SPDX-License-Identifier: GPL-2.0-or-later
# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (the
# POSIX thread model, which std::thread and GoogleTest need).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake -DKORV_WINDOWS_PREFIX=PREFIX ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KORV_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KORV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KORV_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KORV_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KORV_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Libraries and packages come from the MinGW root and the prefix of the
# cross-built libraries (KORV_WINDOWS_PREFIX), never from the build machine.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORV_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${KORV_MINGW_TRIPLE} ${KORV_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and discovered test lists run through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
