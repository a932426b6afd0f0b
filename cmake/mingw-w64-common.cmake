# What the two MinGW-w64 cross builds share; included by the toolchain files
# mingw-w64.cmake (64-bit) and mingw-w64-i686.cmake (32-bit), which set
# DIADIM_MINGW_PREFIX (the compiler's target name) and DIADIM_WINE_LOADER (the
# name of Wine's loader for that width) first. The programs are linked
# statically, so that diadim.exe needs no DLL beside it.

# The posix thread model gives the whole C++ thread library; it is linked in
# statically like the rest of the run-time. GoogleTest's project asks for C too.
find_program(CMAKE_CXX_COMPILER NAMES ${DIADIM_MINGW_PREFIX}-g++-posix ${DIADIM_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${DIADIM_MINGW_PREFIX}-gcc-posix ${DIADIM_MINGW_PREFIX}-gcc REQUIRED)
# The resource compiler, for diadim.exe's version resource.
find_program(CMAKE_RC_COMPILER NAMES ${DIADIM_MINGW_PREFIX}-windres REQUIRED)
set(CMAKE_FIND_ROOT_PATH /usr/${DIADIM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# -O2 rather than -O3: at -O3, GCC 12 warns falsely of overlapping copies inside
# std::string (-Wrestrict), which fails the build where warnings are errors.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the release build")

# Tests and test discovery run the programs through Wine: the loader of the
# build's width, which Debian keeps out of PATH in /usr/lib/wine, with a prefix
# of the build's own and the Japanese locale, which gives Wine the ANSI code
# page 932. The locale itself is made under the build by scripts/test-windows
# (LOCPATH); without it Wine still takes code page 932 from LANG but cannot map
# file names outside ASCII to the build machine's.
find_program(DIADIM_WINE NAMES ${DIADIM_WINE_LOADER} PATHS /usr/lib/wine NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(DIADIM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
      LOCPATH=${CMAKE_BINARY_DIR}/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all
      ${DIADIM_WINE})
endif()
