# fitgen check's Japanese report as a program that reads its standard output
# gets it (redirected to a file): in code page 932, every line ended by CR LF,
# nothing in UTF-8. Run with -DFITGEN=<the program, after its loader, "|" between
# the words> -DTABLE=<a table with a finding> -DOUTPUT=<a file for the bytes>.
string(REPLACE "|" ";" run "${FITGEN}")
get_filename_component(folder "${TABLE}" DIRECTORY)
get_filename_component(name "${TABLE}" NAME)
execute_process(COMMAND ${run} check ${name} WORKING_DIRECTORY ${folder}
                OUTPUT_FILE ${OUTPUT} ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 1 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "fitgen check ${name}: status ${status}, error stream: ${errors}")
endif()
file(READ ${OUTPUT} hex HEX)
# The bytes as " xx" each, so that a search finds whole bytes only.
string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
# 問題点: CR LF and ガード行「H1/1E+300」 in code page 932.
foreach(expected "96 e2 91 e8 93 5f 3a 0d 0a" "83 4b 81 5b 83 68 8d 73 81 75 48 31 2f 31 45 2b 33 30 30 81 76")
  string(FIND "${bytes}" " ${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "fitgen check ${name}: no ${expected} in the report's bytes:${bytes}")
  endif()
endforeach()
# Neither 問題点 in UTF-8 nor a line feed without its carriage return.
string(FIND "${bytes}" " e5 95 8f e9 a1 8c e7 82 b9" utf8)
string(REPLACE " 0d 0a" "" withoutLineEnds "${bytes}")
string(FIND "${withoutLineEnds}" " 0a" bareLineFeed)
if(NOT utf8 EQUAL -1 OR NOT bareLineFeed EQUAL -1)
  message(FATAL_ERROR "fitgen check ${name}: the report is not code page 932 with CR LF:${bytes}")
endif()
