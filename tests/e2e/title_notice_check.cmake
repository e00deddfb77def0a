# The notice was answered and "Launched" stored; a second start on the same data folder shows none.
file(READ ${WORK}/data/prefs.json prefs)
string(FIND "${prefs}" "\"Launched\":{\"type\":\"int\",\"value\":1}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "\"Launched\" is not stored after the notice: ${prefs}")
endif()
file(WRITE ${WORK}/again.script "frames 2\ndump again.json\n")
execute_process(COMMAND ${BIN_DIR}/kelpa --headless --scene Title --lang ja --data-dir ${WORK}/data
                        --script ${WORK}/again.script
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second start failed (${rc}): ${out}${err}")
endif()
file(READ ${WORK}/again.json dump)
string(FIND "${dump}" "Alert/" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the first-launch notice came again on the second start")
endif()
