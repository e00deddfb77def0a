# opening_skip_*.script: exactly one fade, from the demo to the title.
file(STRINGS ${WORK}/engine.log fades REGEX "^now=")
if(NOT fades STREQUAL "now=Title past=Opening")
  message(FATAL_ERROR "expected one fade, to the title; the log has: ${fades}")
endif()
