# Cross build for 32-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-i686),
# its tests run under Wine's 32-bit loader (Debian: wine32:i386) in code page
# 932. The program the README tells users to install: a host that is a 32-bit
# program without a manifest sees the file system through Windows'
# redirections (VirtualStore, System32), and a 32-bit diadim sees it the same.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(DIADIM_MINGW_PREFIX i686-w64-mingw32)
set(DIADIM_WINE_LOADER wine)

# Arithmetic in IEEE double precision, as on every other build: SSE2 instead
# of the x87 unit, whose wider registers keep intermediate results that a
# double cannot hold, so that a barb's end point differed in its last digit and
# a result beyond the range of a double went through instead of failing with
# "overflow". Windows keeps a 32-bit stack only 4-byte aligned, so each function
# that needs more aligns its own frame: MinGW's default, stated here so that it
# holds whatever the compiler was configured with.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
