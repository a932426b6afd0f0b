# The zip for Windows users, in one folder, diadim: the 32-bit diadim.exe, the
# 64-bit one as x64\diadim.exe, the 32-bit tools fitgen.exe and
# diadim-preview.exe, the user guide as guide-ja.html and guide-en.html with its
# pictures in docs\, the LICENSE, the examples and the fit tables of data/.
# Explorer's "Extract All" to C:\ makes that C:\diadim\diadim.exe, the path the
# guide names. Included from src/ on Windows builds; the 32-bit build packs it,
# taking the 64-bit program from DIADIM_ZIP_X64_PROGRAM (the mingw-i686 preset
# names build/mingw's), so `cmake --build --preset mingw` and then `cmake
# --build --preset mingw-i686 --target windows_zip` make
# build/mingw-i686/diadim-VERSION-windows.zip.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  return()
endif()
set(DIADIM_ZIP_X64_PROGRAM "" CACHE FILEPATH "The 64-bit diadim.exe that the zip holds beside the 32-bit one")
set(DIADIM_ZIP_NAME diadim-${PROJECT_VERSION}-windows)

# The guide's pages, made from docs/guide-*.md by Debian's python3-markdown
# (the system's python3, where apt puts the module).
find_program(DIADIM_GUIDE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(guide_pages)
foreach(language ja en)
  set(page ${CMAKE_BINARY_DIR}/guide/guide-${language}.html)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${DIADIM_GUIDE_PYTHON} ${PROJECT_SOURCE_DIR}/docs/guide_html.py
            ${PROJECT_SOURCE_DIR}/docs/guide-${language}.md ${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide-${language}.md ${PROJECT_SOURCE_DIR}/docs/guide_html.py
    COMMENT "Making guide-${language}.html"
    VERBATIM)
  list(APPEND guide_pages ${page})
endforeach()
add_custom_target(guide_pages DEPENDS ${guide_pages})

add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND}
          -DPROGRAM=$<TARGET_FILE:diadim>
          -DX64_PROGRAM=${DIADIM_ZIP_X64_PROGRAM}
          "-DTOOLS=$<TARGET_FILE:fitgen>;$<TARGET_FILE:diadim-preview>"
          "-DGUIDE_PAGES=${guide_pages}"
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DSTAGE_DIR=${CMAKE_BINARY_DIR}/zip/diadim
          -DOUTPUT=${CMAKE_BINARY_DIR}/${DIADIM_ZIP_NAME}.zip
          -P ${PROJECT_SOURCE_DIR}/cmake/windows-zip-make.cmake
  COMMENT "Packing ${DIADIM_ZIP_NAME}.zip"
  VERBATIM)
add_dependencies(windows_zip diadim fitgen diadim-preview guide_pages)
