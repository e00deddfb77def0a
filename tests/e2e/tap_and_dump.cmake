# The dump of tap_and_dump.script: members in order, the frame and time the commands ran to, Global by
# its field names, null for what the test scenes do not have, and only the active labels.
file(READ ${WORK}/out/second.json dump)

function(expect_json want)
  string(JSON got ERROR_VARIABLE err GET "${dump}" ${ARGN})
  if(err OR NOT got STREQUAL want)
    message(FATAL_ERROR "dump member ${ARGN}: expected '${want}', got '${got}' ${err}\n${dump}")
  endif()
endfunction()

# CMake's JSON reader sorts members, so their order is read from the text: each name, at its depth
# of the pretty-printed dump, comes after the one before it.
function(expect_order depth)
  string(REPEAT "  " ${depth} indent)
  set(last -1)
  set(previous "the start")
  foreach(name IN LISTS ARGN)
    string(FIND "${dump}" "\n${indent}\"${name}\": " at)
    if(at LESS_EQUAL last)
      message(FATAL_ERROR "dump member \"${name}\" is missing or comes before ${previous}:\n${dump}")
    endif()
    set(last ${at})
    set(previous "\"${name}\"")
  endforeach()
endfunction()

expect_order(1 scene frame time global timer score roster wave surfer texts)
string(JSON n LENGTH "${dump}")
if(NOT n EQUAL 10)
  message(FATAL_ERROR "the dump has ${n} members, not 10")
endif()
expect_json(E2ESecond scene)
# "frames 2", then frame 3 loads the scene, "wait 2" runs 120 frames at 60 fps, "frames 3" three more.
expect_json(126 frame)
string(JSON time GET "${dump}" time)
if(time LESS 2.099 OR time GREATER 2.101)
  message(FATAL_ERROR "dump time: expected 126 frames of 1/60 s, got ${time}")
endif()

expect_order(2 GameMode roundNo spotNo boardDamage boardLeft freeLeft paidLeft brokeLastTime powerMax
             firstCall years saveSlotNo lowLevel cheatUnlock cheatMirror cheatNoGameOver practice
             showPractice freerideRepeatNum mirror lastScene)
string(JSON n LENGTH "${dump}" global)
if(NOT n EQUAL 21)
  message(FATAL_ERROR "global has ${n} members, not 21")
endif()
expect_json(2 global roundNo)
expect_json(0.5 global powerMax)
expect_json(ON global mirror)
expect_json(E2EStart global lastScene)

foreach(member timer score roster wave surfer)
  string(JSON type TYPE "${dump}" ${member})
  if(NOT type STREQUAL "NULL")
    message(FATAL_ERROR "dump member ${member}: expected null, got ${type}")
  endif()
endforeach()

# Only the active, enabled labels; in the order they were made.
string(JSON n LENGTH "${dump}" texts)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "texts has ${n} members, not the 2 active labels:\n${dump}")
endif()
expect_order(2 Panel/Title Panel/Inner/Clock)
expect_json(Second texts Panel/Title)
expect_json("1.5 s passed" texts Panel/Inner/Clock)

# The null renderer's screenshot is a plain image, but a real PNG where the script asked for it.
file(READ ${WORK}/out/second.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "out/second.png is not a PNG (starts with ${signature})")
endif()
