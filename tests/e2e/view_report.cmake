# e2e.view_report: the view report (kelpa --view-report) of a short bot run at every ride scene, a
# few waves each: each run must end with its summary line, which this prints. The shares are
# measured, not asserted; the long sweep is ride_playability.cmake.
#   cmake -DBIN_DIR=build/release -DWORK=DIR [-DSECONDS=90] -P tests/e2e/view_report.cmake
if(NOT SECONDS)
  set(SECONDS 90)
endif()
set(scenes Ocean1 teahupoo Ocean4 Ocean5 Pipeline Ocean7 BarraDaTijuca Peniche Ocean2)
file(REMOVE_RECURSE ${WORK})
foreach(scene IN LISTS scenes)
  set(dir ${WORK}/${scene})
  execute_process(
    COMMAND ${BIN_DIR}/kelpa --headless --no-render --scene ${scene} --seed 1 --bot --seconds ${SECONDS}
            --view-report --data-dir ${dir}/data --log ${dir}/engine.log
    OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${scene}: kelpa exited with ${rc}; see ${dir}/engine.log")
  endif()
  file(STRINGS ${dir}/engine.log summary
       REGEX "^view: scene=${scene} frames=[1-9][0-9]* visible=[0-9.]+% in_water=[0-9.]+% longest_hidden=")
  if(NOT summary)
    message(FATAL_ERROR "${scene}: no view report line in ${dir}/engine.log")
  endif()
  message(STATUS "${summary}")
endforeach()
