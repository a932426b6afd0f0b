# Run by the windows_zip target: stages the files and packs them.
# Takes PROGRAM, SOURCE_DIR, STAGE_DIR and OUTPUT.
file(REMOVE_RECURSE ${STAGE_DIR})
file(MAKE_DIRECTORY ${STAGE_DIR})
file(COPY ${PROGRAM} ${SOURCE_DIR}/README.md DESTINATION ${STAGE_DIR})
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
