# Replays the recording of ride_replay.script and compares the rides of the two runs line by line.
execute_process(
  COMMAND ${BIN_DIR}/kelpa --headless --no-render --data-dir ${WORK}/replay-data --log ${WORK}/replay.log
          --scene Pipeline --seed 1 --bot --replay ${WORK}/pipeline.replay --seconds 75
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay run exited with ${rc}:\n${out}${err}")
endif()
file(STRINGS ${WORK}/engine.log recorded REGEX "^ride end: ")
file(STRINGS ${WORK}/replay.log replayed REGEX "^ride end: ")
list(LENGTH recorded n)
if(n LESS 2)
  message(FATAL_ERROR "the recorded run ended ${n} rides, not the two or more this test compares")
endif()
list(LENGTH replayed m)
if(m LESS n)
  message(FATAL_ERROR "the replay ended ${m} of the ${n} recorded rides:\n${replayed}")
endif()
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  list(GET recorded ${i} a)
  list(GET replayed ${i} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "ride ${i} differs in the replay:\n  recorded ${a}\n  replayed ${b}")
  endif()
endforeach()
file(STRINGS ${WORK}/replay.log drift REGEX "replay has drifted")
if(drift)
  message(FATAL_ERROR "the replay drifted: ${drift}")
endif()
