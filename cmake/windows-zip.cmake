# The zip for Windows users, in one folder named with the version: the 32-bit
# diadim.exe, the 64-bit one as x64\diadim.exe, the README, the LICENSE, the
# examples and the fit tables of data/ where there are any. Included from src/
# on Windows builds; the 32-bit build packs it, taking the 64-bit program from
# DIADIM_ZIP_X64_PROGRAM (the mingw-i686 preset names build/mingw's), so
# `cmake --build --preset mingw` and then `cmake --build --preset mingw-i686
# --target windows_zip` make build/mingw-i686/diadim-VERSION-windows.zip.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  return()
endif()
set(DIADIM_ZIP_X64_PROGRAM "" CACHE FILEPATH "The 64-bit diadim.exe that the zip holds beside the 32-bit one")
set(DIADIM_ZIP_NAME diadim-${PROJECT_VERSION}-windows)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND}
          -DPROGRAM=$<TARGET_FILE:diadim>
          -DX64_PROGRAM=${DIADIM_ZIP_X64_PROGRAM}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DSTAGE_DIR=${CMAKE_BINARY_DIR}/zip/${DIADIM_ZIP_NAME}
          -DOUTPUT=${CMAKE_BINARY_DIR}/${DIADIM_ZIP_NAME}.zip
          -P ${PROJECT_SOURCE_DIR}/cmake/windows-zip-make.cmake
  COMMENT "Packing ${DIADIM_ZIP_NAME}.zip"
  VERBATIM)
add_dependencies(windows_zip diadim)
