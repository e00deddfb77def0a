# tools/run without a display runs kelpa --demo: it must walk every screen of a player's way to a
# ride and ride a wave there.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${BIN_DIR}/kelpa --demo --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kelpa --demo exited with ${rc}:\n${out}${err}")
endif()
foreach(line "screen: Launch" "screen: Opening" "screen: Title" "screen: SurferSelect" "screen: AreaSelect"
        "screen: Ocean1" "The rides:" "ride end: scene=Ocean1")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "kelpa --demo did not print \"${line}\":\n${out}${err}")
  endif()
endforeach()
