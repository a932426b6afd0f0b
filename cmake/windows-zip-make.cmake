# Run by the windows_zip target: stages the files and packs them.
# Takes PROGRAM (the 32-bit diadim.exe), X64_PROGRAM (the 64-bit one), TOOLS
# (the 32-bit tools), GUIDE_PAGES (the guide's HTML pages), SOURCE_DIR,
# STAGE_DIR and OUTPUT.
if(NOT X64_PROGRAM OR NOT EXISTS "${X64_PROGRAM}")
  message(FATAL_ERROR "the 64-bit diadim.exe \"${X64_PROGRAM}\" is missing: build it first "
                      "(cmake --build --preset mingw) or name it with -DDIADIM_ZIP_X64_PROGRAM=PATH")
endif()
file(REMOVE_RECURSE ${STAGE_DIR})
file(MAKE_DIRECTORY ${STAGE_DIR})
file(COPY ${PROGRAM} ${TOOLS} ${GUIDE_PAGES} ${SOURCE_DIR}/LICENSE DESTINATION ${STAGE_DIR})
# The guide's pictures; the Markdown sources and their converter stay behind.
file(GLOB guide_pictures ${SOURCE_DIR}/docs/*.png ${SOURCE_DIR}/docs/*.svg)
if(guide_pictures)
  file(COPY ${guide_pictures} DESTINATION ${STAGE_DIR}/docs)
endif()
file(COPY ${X64_PROGRAM} DESTINATION ${STAGE_DIR}/x64)
file(COPY ${SOURCE_DIR}/examples DESTINATION ${STAGE_DIR})
file(GLOB fit_tables ${SOURCE_DIR}/data/*.txt)
if(fit_tables)
  file(COPY ${fit_tables} DESTINATION ${STAGE_DIR}/data)
endif()

get_filename_component(stage_parent ${STAGE_DIR} DIRECTORY)
get_filename_component(stage_name ${STAGE_DIR} NAME)
file(REMOVE ${OUTPUT})
file(GLOB_RECURSE staged RELATIVE ${stage_parent} ${STAGE_DIR}/*)
list(SORT staged)
# Relative paths, so that the zip holds the one folder and not the build's path.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT} --format=zip ${staged}
  WORKING_DIRECTORY ${stage_parent}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the zip ${OUTPUT} could not be made")
endif()
message(STATUS "${OUTPUT}")
