# Runs one end-to-end script headless in a fresh work folder (the run's working directory, with the
# data folder and the engine log in it). Header lines of the script, all optional:
#   # binary: NAME       the executable beside kelpa in the build folder (default kelpa)
#   # args: ...          extra command-line options
#   # exit: N            the exit status the run must end with (default 0)
#   # output: TEXT       TEXT must appear in what the run printed (stdout and stderr); may repeat
#   # setup: FILE.cmake  a file of tests/e2e run first with WORK set, to put saves or prefs in ${WORK}/data
#   # prefs: JSON        the stored preferences the run starts with (<data>/prefs.json)
#   # check: FILE.cmake  a check (a file of tests/e2e) of what the run wrote, run afterwards with WORK set
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(header key out)
  file(STRINGS ${SCRIPT} lines REGEX "^# ${key}:")
  set(values "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^# ${key}: ?" "" line "${line}")
    list(APPEND values "${line}")
  endforeach()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

header(binary binary)
if(NOT binary)
  set(binary kelpa)
endif()
header(args args_line)
separate_arguments(extra UNIX_COMMAND "${args_line}")
header(exit want_exit)
if(want_exit STREQUAL "")
  set(want_exit 0)
endif()

header(setup setup)
if(setup)
  include(${CMAKE_CURRENT_LIST_DIR}/${setup})
endif()
header(prefs prefs_json)
if(prefs_json)
  file(WRITE ${WORK}/data/prefs.json "${prefs_json}")
endif()

execute_process(
  COMMAND ${BIN_DIR}/${binary} --headless --data-dir ${WORK}/data --log ${WORK}/engine.log --script ${SCRIPT}
          ${extra}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(printed "${out}${err}")
file(WRITE ${WORK}/output.txt "${printed}")

if(NOT rc STREQUAL want_exit)
  message(FATAL_ERROR "${binary} exited with ${rc}, not ${want_exit}, for ${SCRIPT}\n${printed}"
                      "(log in ${WORK}/engine.log)")
endif()

file(STRINGS ${SCRIPT} output_lines REGEX "^# output:")
foreach(line IN LISTS output_lines)
  string(REGEX REPLACE "^# output: ?" "" text "${line}")
  string(FIND "${printed}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${binary} did not print \"${text}\" for ${SCRIPT}; it printed:\n${printed}")
  endif()
endforeach()

# Checks live beside this file, also for the scripts the ride tables write into the build folder.
header(check check)
if(check)
  include(${CMAKE_CURRENT_LIST_DIR}/${check})
endif()
