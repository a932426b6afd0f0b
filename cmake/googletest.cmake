# GoogleTest: the installed package where there is one, else built from the
# sources that Debian's googletest package carries (for cross builds).
set(DIADIM_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources for builds without an installed GoogleTest")
option(DIADIM_GOOGLETEST_FROM_SOURCE "Build GoogleTest from DIADIM_GOOGLETEST_SOURCE" OFF)

if(NOT DIADIM_GOOGLETEST_FROM_SOURCE)
  find_package(GTest QUIET)
endif()
if(NOT TARGET GTest::gtest_main)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${DIADIM_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest 1.11 and later name these aliases themselves.
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
include(GoogleTest)
