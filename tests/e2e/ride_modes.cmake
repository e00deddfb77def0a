# A ride scene started with --scene plays the mode --mode names (free surf without it); the tour
# plays save slot 1, starting a new tour there when the slot holds none.
# Rows: "ARGS~EXIT~GAMEMODE~SETUP": SETUP prepares the data folder first (none, reserved: slot 1's
# bit stored without files, damaged: slot 1's bit with a slot file that is not JSON).
cmake_policy(SET CMP0007 NEW)
set(cases
  "~0~2~none"
  "--mode free~0~2~none"
  "--mode scoreattack~0~1~none"
  "--mode recording~0~3~none"
  "--mode tour~0~0~none"
  "--mode tour~0~0~reserved"
  "--mode tour~2~0~damaged"
  "--mode sideways~2~0~none"
)
set(saved_slot_1 "{\"SavedSlots\":{\"type\":\"int\",\"value\":1}}")

file(REMOVE_RECURSE ${WORK})
set(bad "")
set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "~" ";" parts "${case}")
  list(GET parts 0 arg_line)
  list(GET parts 1 want_exit)
  list(GET parts 2 want_mode)
  list(GET parts 3 setup)
  set(dir ${WORK}/case${n})
  file(MAKE_DIRECTORY ${dir}/data/storage)
  if(NOT setup STREQUAL "none")
    file(WRITE ${dir}/data/prefs.json "${saved_slot_1}")
  endif()
  if(setup STREQUAL "damaged")
    file(WRITE ${dir}/data/storage/Slot0 "not a save")
  endif()
  file(WRITE ${dir}/case.script "frames 2\nexpect global GameMode ${want_mode}\n")
  separate_arguments(args UNIX_COMMAND "${arg_line}")
  execute_process(COMMAND ${BIN_DIR}/kelpa --headless --no-render --scene Ocean1 --seed 1 --data-dir ${dir}/data
                          --script ${dir}/case.script ${args}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(what "kelpa --scene Ocean1 ${arg_line} (${setup})")
  if(NOT rc STREQUAL want_exit)
    string(APPEND bad "\n${what}: expected exit ${want_exit}, got ${rc}: ${out}${err}")
    continue()
  endif()
  if(setup STREQUAL "damaged")
    string(FIND "${out}${err}" "save slot 1 is damaged" at)
    if(at EQUAL -1)
      string(APPEND bad "\n${what}: did not say the slot is damaged: ${out}${err}")
    endif()
  elseif(arg_line STREQUAL "--mode tour")
    foreach(f Slot0 surfers_data0)
      if(NOT EXISTS ${dir}/data/storage/${f})
        string(APPEND bad "\n${what}: the new tour's ${f} was not written")
      endif()
    endforeach()
    file(READ ${dir}/data/prefs.json prefs)
    string(FIND "${prefs}" "\"SavedSlots\":{\"type\":\"int\",\"value\":1}" at)
    if(at EQUAL -1)
      string(APPEND bad "\n${what}: slot 1 is not stored as in use: ${prefs}")
    endif()
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "${bad}")
endif()
message(STATUS "${n} start modes passed")
