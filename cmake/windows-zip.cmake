# The zip for Windows users: diadim.exe, the README, the examples and the fit
# tables of data/ where there are any, in one folder named with the version.
# Included from src/ on Windows builds; `cmake --build --preset mingw --target
# windows_zip` makes build/mingw/diadim-VERSION-windows-x64.zip.
set(DIADIM_ZIP_NAME diadim-${PROJECT_VERSION}-windows-x64)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND}
          -DPROGRAM=$<TARGET_FILE:diadim>
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DSTAGE_DIR=${CMAKE_BINARY_DIR}/zip/${DIADIM_ZIP_NAME}
          -DOUTPUT=${CMAKE_BINARY_DIR}/${DIADIM_ZIP_NAME}.zip
          -P ${PROJECT_SOURCE_DIR}/cmake/windows-zip-make.cmake
  COMMENT "Packing ${DIADIM_ZIP_NAME}.zip"
  VERBATIM)
add_dependencies(windows_zip diadim)
