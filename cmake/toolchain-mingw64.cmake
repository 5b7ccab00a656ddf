# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
#
# The -posix compiler variants carry std::thread and std::mutex, which the
# default -win32 variants lack. Every program links -static, so the .exe
# files need no MinGW DLLs on the league's Windows machines.
#
# Built test programs run through Wine (wine64) with a prefix of their own
# under the build folder, so nothing touches the user's ~/.wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LEAGUE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LEAGUE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LEAGUE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LEAGUE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LEAGUE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLLs beside the programs; a release
# build also drops the debug sections that the static runtime brings along.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Wine runs the unit tests (CMAKE_CROSSCOMPILING_EMULATOR) and the programs
# under the end-to-end tests. Quiet (no debug channels), no .NET or HTML
# engine to install, and a fresh prefix under the build folder. Debian's
# wine64 package alone keeps its loader and server in /usr/lib/wine; the
# wine package adds the usual commands on the PATH.
set(LEAGUE_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH
    "Wine prefix that the tests run in")
find_program(LEAGUE_WINE NAMES wine wine64 PATHS /usr/lib/wine
             DOC "Wine loader that runs the Windows test programs")
find_program(LEAGUE_WINESERVER NAMES wineserver wineserver64 PATHS /usr/lib/wine
             DOC "Wine server, started before and stopped after the tests")
set(LEAGUE_WINE_ENV WINEPREFIX=${LEAGUE_WINEPREFIX} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml=)
if(LEAGUE_WINE AND LEAGUE_WINESERVER)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env ${LEAGUE_WINE_ENV} ${LEAGUE_WINE})
endif()
