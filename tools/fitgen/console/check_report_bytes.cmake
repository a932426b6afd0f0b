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
file(READ ${OUTPUT} bytes HEX)
# 問題点: and ガード行「H1/1E+300」 in code page 932, and 問題点 in UTF-8.
foreach(expected 96e291e8935f3a0d0a 834b815b83688d73817548312f31452b3330308176)
  string(FIND "${bytes}" ${expected} at)
  if(at EQUAL -1)
    message(FATAL_ERROR "fitgen check ${name}: no ${expected} in the report's bytes: ${bytes}")
  endif()
endforeach()
string(FIND "${bytes}" e5958fe9a18ce782b9 utf8)
file(READ ${OUTPUT} text)
string(REPLACE "\r\n" "" lines "${text}")
string(FIND "${lines}" "\n" bareLineFeed)
if(NOT utf8 EQUAL -1 OR NOT bareLineFeed EQUAL -1)
  message(FATAL_ERROR "fitgen check ${name}: the report is not code page 932 with CR LF: ${bytes}")
endif()
