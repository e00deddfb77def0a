# The bot's --bot-style rides: at every spot the "# style-scenes:" line of the script (written from
# a row of ride_tables.cmake) names, a seeded run with that style shows the maneuver's own log line
# within its first 20 waves. The script's run rides the first scene (its log is engine.log); this
# check rides the others with the same options, one run each, and then reads every log up to its
# 20th "ride end:" line.
#   # style: KIND               cutback, offthelip, slash, floater, aerial or tube
#   # style-scenes: A B C       the spots where that maneuver is asked for; A is the run's --scene
cmake_policy(SET CMP0007 NEW)
file(STRINGS ${SCRIPT} style_line REGEX "^# style: ")
string(REGEX REPLACE "^# style: " "" style "${style_line}")
file(STRINGS ${SCRIPT} scenes_line REGEX "^# style-scenes: ")
string(REGEX REPLACE "^# style-scenes: " "" scenes_line "${scenes_line}")
separate_arguments(scenes UNIX_COMMAND "${scenes_line}")
list(POP_FRONT scenes first_scene)

# The maneuver's own line. The off-the-lip has no line of its own: it is the rip line
# ("waveStatePoint=") that no "reentry " or "curvingtopturn " line announced; a re-entry counts too.
set(pattern_cutback "^cutback=")
set(pattern_slash "^slash myscore=")
set(pattern_floater "^floater myscore=")
set(pattern_aerial "air tempscore=")
set(pattern_tube "tuberide tempScore=")
if(NOT style STREQUAL "offthelip" AND NOT DEFINED pattern_${style})
  message(FATAL_ERROR "${SCRIPT}: no maneuver line is known for the style '${style}'")
endif()

# The run's options without its --scene and --log, for the other scenes.
file(STRINGS ${SCRIPT} args_line REGEX "^# args: ")
string(REGEX REPLACE "^# args: " "" args_line "${args_line}")
string(REGEX REPLACE "--scene [^ ]+" "" args_line "${args_line}")
separate_arguments(other_args UNIX_COMMAND "${args_line}")

# Sets `found` to the wave (1-based) of the first maneuver line in the log's first 20 waves, or 0.
function(first_maneuver log out_found out_waves)
  file(STRINGS ${log} lines)
  set(waves 0)
  set(prev "")
  set(found 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^ride end: ")
      math(EXPR waves "${waves} + 1")
      if(waves GREATER_EQUAL 20)
        break()
      endif()
    endif()
    set(hit FALSE)
    if(style STREQUAL "offthelip")
      if(line MATCHES "^reentry " OR (line MATCHES "^waveStatePoint=" AND NOT prev MATCHES "^(reentry|curvingtopturn) "))
        set(hit TRUE)
      endif()
    elseif(line MATCHES "${pattern_${style}}")
      set(hit TRUE)
    endif()
    if(hit)
      math(EXPR found "${waves} + 1")
      break()
    endif()
    set(prev "${line}")
  endforeach()
  set(${out_found} ${found} PARENT_SCOPE)
  set(${out_waves} ${waves} PARENT_SCOPE)
endfunction()

set(failed "")
first_maneuver(${WORK}/engine.log found waves)
if(found EQUAL 0)
  list(APPEND failed "${first_scene} (${waves} waves)")
endif()
message(STATUS "${style} at ${first_scene}: first in wave ${found}")
foreach(scene IN LISTS scenes)
  string(TIMESTAMP start "%s")
  execute_process(
    COMMAND ${BIN_DIR}/kelpa --headless --scene ${scene} ${other_args} --data-dir ${WORK}/data-${scene}
            --log ${WORK}/${scene}.log
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  string(TIMESTAMP stop "%s")
  math(EXPR took "${stop} - ${start}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${style} run at ${scene} exited with ${rc}:\n${out}${err}")
  endif()
  first_maneuver(${WORK}/${scene}.log found waves)
  message(STATUS "${style} at ${scene}: first in wave ${found} (${took} s)")
  if(found EQUAL 0)
    list(APPEND failed "${scene} (${waves} waves)")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" ", " failed "${failed}")
  message(FATAL_ERROR "no ${style} line in the first 20 waves of the bot's rides at: ${failed} (logs in ${WORK})")
endif()
