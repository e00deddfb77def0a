# The second run starts at the opening with the same data folder: the stored low graphics is in force.
file(WRITE ${WORK}/again.script "frames 2\nexpect global lowLevel 1\n")
execute_process(COMMAND ${BIN_DIR}/kelpa --headless --no-render --scene Opening --data-dir ${WORK}/data
                        --script ${WORK}/again.script
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "after a restart the stored low graphics setting is not in force (${rc}):\n${out}${err}")
endif()
