# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64).
# The programs are linked statically, so that diadim.exe needs no DLL beside
# it, and the tests run under Wine's 64-bit loader in code page 932.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DIADIM_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model gives the whole C++ thread library; it is linked in
# statically like the rest of the run-time. GoogleTest's project asks for C too.
find_program(CMAKE_CXX_COMPILER NAMES ${DIADIM_MINGW_PREFIX}-g++-posix ${DIADIM_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${DIADIM_MINGW_PREFIX}-gcc-posix ${DIADIM_MINGW_PREFIX}-gcc REQUIRED)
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

# Tests and test discovery run the programs through Wine: the 64-bit loader,
# which Debian's wine64 package keeps out of PATH, with a prefix of the build's
# own and the Japanese locale, which gives Wine the ANSI code page 932. The
# locale itself is made under the build by scripts/test-windows (LOCPATH);
# without it Wine still takes code page 932 from LANG but cannot map file names
# outside ASCII to the build machine's.
find_program(DIADIM_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(DIADIM_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
      LOCPATH=${CMAKE_BINARY_DIR}/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all
      ${DIADIM_WINE64})
endif()
