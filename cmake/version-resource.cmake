# diadim_version_resource(TARGET NAME ENGLISH JAPANESE): gives a program of
# the zip its version resource (cmake/version.rc.in), with the description in
# English and in Japanese and the build's 32-bit or 64-bit after it.
set(DIADIM_COPYRIGHT "Copyright (c) 2026 the diadim developers (MIT License)")
function(diadim_version_resource target name english japanese)
  if(NOT WIN32)
    return()
  endif()
  enable_language(RC)
  set(RESOURCE_NAME ${name})
  set(RESOURCE_DESCRIPTION_EN ${english})
  set(RESOURCE_DESCRIPTION_JA ${japanese})
  math(EXPR RESOURCE_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
endfunction()
