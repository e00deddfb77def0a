# Runs one end-to-end script against the real game in a fresh data folder.
# The script's first lines may carry "# args: ..." with extra command-line options.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} header REGEX "^# args:")
set(extra "")
if(header)
  list(GET header 0 line)
  string(REGEX REPLACE "^# args: *" "" line "${line}")
  separate_arguments(extra UNIX_COMMAND "${line}")
endif()
execute_process(
  COMMAND ${KELPA} --headless --data-dir ${WORK}/data --log ${WORK}/engine.log --script ${SCRIPT} ${extra}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kelpa exited with ${rc} for ${SCRIPT}; log in ${WORK}/engine.log")
endif()
