# The DLLs a shipped program imports are those its file job needs and no more:
# the system's core (KERNEL32) and the C run-time (msvcrt). Every further DLL
# is loaded at every start: USER32, which makes the program a graphical
# process, is loaded only to show a message box, and the file's access list is
# copied through the system's own calls in ntdll, which every process has.
# Usage: cmake -DPROGRAM=diadim.exe -DOBJDUMP=objdump -P check_imports.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed KERNEL32.dll msvcrt.dll)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
set(imported)
foreach(line ${lines})
  string(REGEX REPLACE "DLL Name: " "" name "${line}")
  list(APPEND imported ${name})
endforeach()
message(STATUS "${PROGRAM} imports: ${imported}")
if(NOT imported)
  message(FATAL_ERROR "no import table found")
endif()
foreach(name ${imported})
  if(NOT name IN_LIST allowed)
    message(FATAL_ERROR "${PROGRAM} imports ${name}, beyond ${allowed}")
  endif()
endforeach()
