# A windowed start where no display answers must say so and exit 3, not play unseen on SDL's
# offscreen driver and exit 0.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER --unset=DISPLAY --unset=WAYLAND_DISPLAY
          ${BIN_DIR}/kelpa --scene Config --frames 3 --data-dir ${WORK}/data
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "kelpa without a display exited with ${rc}, not 3:\n${out}${err}")
endif()
string(FIND "${out}${err}" "no window can be opened: there is no display" at)
if(at EQUAL -1)
  message(FATAL_ERROR "kelpa without a display did not say why:\n${out}${err}")
endif()
