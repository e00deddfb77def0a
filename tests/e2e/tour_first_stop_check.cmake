# After tour_first_stop.script: the slot saved at the start of the second stop, its two files of
# one save (the slot file names its roster's bytes), the roster holding the first stop's points,
# and a restart of the game opening the slot there.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
expect_slot_member(0 5 spot)
expect_slot_member(0 0 round)
expect_slot_member(0 0 year)
file(READ ${storage}/surfers_data0 roster)
string(JSON n LENGTH "${roster}")
set(total 0)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON p GET "${roster}" ${i} points)
  math(EXPR total "${total} + ${p}")
endforeach()
if(NOT total EQUAL 83800)
  message(FATAL_ERROR "the saved standings hold ${total} points, not the first stop's 83,800")
endif()
file(READ ${storage}/Slot0 slot)
string(JSON check GET "${slot}" surfersCheck)
string(LENGTH "${check}" len)
if(NOT len EQUAL 16)
  message(FATAL_ERROR "Slot0 does not name its roster: ${slot}")
endif()

file(WRITE ${WORK}/again.script
     "frames 2\nclick UI Root/Slot1\nuntil scene WorldMap 5\nexpect global spotNo 5\n"
     "expect text \"UI Root/Stop/Spot\" BARRA DA TIJUCA\nexpect text \"UI Root/Stop/Number\" STOP 2/7\n")
execute_process(COMMAND ${BIN_DIR}/kelpa --headless --no-render --scene SaveSlots --data-dir ${data}
                        --script ${WORK}/again.script
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "after a restart the slot does not open at the second stop (${rc}):\n${out}${err}")
endif()

# A damaged slot file brings back the save before it, both files of it: the new tour at the first
# stop with no points, never the second stop's standings with the first stop's slot.
file(WRITE ${storage}/Slot0 "{\"surferNo\":2,\"sp")
file(WRITE ${WORK}/damaged.script
     "frames 2\nclick UI Root/Slot1\nuntil scene WorldMap 5\nexpect global spotNo 0\n"
     "expect text \"UI Root/Stop/Spot\" SNAPPER ROCKS\n")
execute_process(COMMAND ${BIN_DIR}/kelpa --headless --no-render --scene SaveSlots --data-dir ${data}
                        --script ${WORK}/damaged.script
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a damaged Slot0 did not bring back the save before it (${rc}):\n${out}${err}")
endif()
if(NOT EXISTS ${storage}/Slot0.corrupt)
  message(FATAL_ERROR "the damaged Slot0 was not kept as Slot0.corrupt")
endif()
file(READ ${storage}/surfers_data0 roster)
foreach(i RANGE ${last})
  string(JSON p GET "${roster}" ${i} points)
  if(NOT p EQUAL 0)
    message(FATAL_ERROR "the roster put back with the first stop's slot holds points: ${roster}")
  endif()
endforeach()
