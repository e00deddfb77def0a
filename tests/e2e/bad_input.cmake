# Runs kelpa_e2e once per case of one table and checks the exit status and what it printed:
#   options   bad command lines exit 2 naming the option; good ones run and stop as asked
#   lines     a malformed script line exits 2 before the run, naming the line number and the line
#   failures  a failing command exits 1 and says what it expected and what it saw (also in the log)
# Cases are "A~B~C" strings: options "ARGS~EXIT~TEXT", lines and failures "LINE~TEXT".
cmake_policy(SET CMP0007 NEW)
set(options_cases
  "--frames abc~2~--frames needs a whole number (0 or more), not 'abc'"
  "--frames -3~2~--frames needs a whole number (0 or more), not '-3'"
  "--seconds 1e999~2~--seconds needs a number of seconds (0 or more), not '1e999'"
  "--lang fr~2~--lang takes en|ja, not 'fr'"
  "--record run.avi~2~--record needs a file name ending in .mp4, not 'run.avi'"
  "--record run.mp4 --no-render~2~--record: a run with --no-render draws no frames, so there is nothing to record into run.mp4"
  "--bot --bot-style fancy~2~--bot-style takes cutback|offthelip|slash|floater|aerial|tube|mixed, not 'fancy'"
  "--bot --bot-air loop~2~--bot-air takes basicfs|basicbs|alleyfs|alleybs|rodeo|kerrupt|sushiroll|superman|method, not 'loop'"
  "--surfer 9999~2~--surfer: the roster has no entry 9999"
  "--surfer -1~2~--surfer needs a whole number (0 or more), not '-1'"
  "--size 800~2~--size needs WIDTHxHEIGHT in pixels, each 160 to 8192, not '800'"
  "--size 100x600~2~--size needs WIDTHxHEIGHT in pixels, each 160 to 8192, not '100x600'"
  "--bogus~2~unknown option '--bogus'"
  "stray~2~unexpected argument 'stray'"
  "--seed~2~--seed needs N"
  "--bot=yes~2~--bot takes no value"
  "--scene Nowhere~2~--scene: no scene named 'Nowhere' is registered. Registered scenes: E2ESecond, E2EStart, Launch"
  "--script missing.script~2~cannot read the script missing.script"
  "--script /dev/zero~2~cannot read the script /dev/zero: is not a regular file"
  "--script .~2~cannot read the script .: is not a regular file"
  "--replay /dev/zero~2~replay /dev/zero: cannot be read (is not a regular file)"
  "--log no/such/dir/x.log~2~--log: cannot write the log file no/such/dir/x.log"
  "--help~0~3 no window, graphics context or font"
  "--frames 3~0~"
  "--frames 3 --size 800x600~0~"
  "--seconds 0.5 --lang=ja --seed=42~0~"
)
set(lines_cases
  "wait soon~wait needs a number of seconds from 0 to 86400"
  "wait -1~wait needs a number of seconds from 0 to 86400"
  "wait 1e300~wait needs a number of seconds from 0 to 86400"
  "wait 1 2~unexpected '2' at the end"
  "frames 1.5~frames needs a whole number from 0 to 5184000"
  "frames~frames needs a whole number from 0 to 5184000"
  "frames 9223372036854775807~frames needs a whole number from 0 to 5184000"
  "tap~an object path is missing"
  "tap \"UI Root/BtnGo~a quote is not closed"
  "until E2ESecond~until takes scene NAME [S]"
  "until scene~a scene name is missing"
  "until scene Nowhere~no scene named 'Nowhere' is registered"
  "until scene E2ESecond soon~the time limit of until must be a number of seconds above 0"
  "until scene E2ESecond 0~the time limit of until must be a number of seconds above 0"
  "until scene E2ESecond 1e9~the time limit of until must be a number of seconds above 0, at most 86400"
  "expect scene Nowhere~no scene named 'Nowhere' is registered"
  "expect colour red~expect takes scene, text or global"
  "expect text~an object path is missing"
  "expect global nosuch 1~Global has no field 'nosuch'"
  "expect global roundNo two~'two' is not a value for roundNo"
  "expect global mirror yes~'yes' is not a value for mirror"
  "bot maybe~bot takes on or off"
  "dump~a file name is missing"
  "dump out.txt~the file name must end in .json"
  "screenshot shot.jpg~the file name must end in .png"
  "quit now~unexpected 'now' at the end"
  "key~key needs the name of a key"
  "pad~pad needs the name of a pad button"
  "click~an object path is missing"
  "Wait 1~unknown command 'Wait'"
)
set(failures_cases
  "expect scene E2ESecond~expected scene 'E2ESecond', saw scene 'E2EStart'"
  "expect text \"UI Root/Title\" start~expected text 'start', saw 'Start'"
  "expect text \"UI Root/Title\" Start ~expected text 'Start ', saw 'Start'"
  "expect text \"UI Root/Nope\" x~expected text 'x', saw no active object at 'UI Root/Nope'"
  "expect text \"UI Root/BtnGo\" x~expected text 'x', saw no label on 'UI Root/BtnGo'"
  "tap UI Root/Nope~no active object at 'UI Root/Nope'"
  "press UI Root/Title~'UI Root/Title' has no button"
  "expect global roundNo 3~expected Global.roundNo = 3, saw 0"
  "expect global powerMax 0.9~expected Global.powerMax = 0.9, saw 1.0"
  "expect global lastScene Title~expected Global.lastScene = \"Title\", saw \"\""
  "until scene E2ESecond 0.5~expected scene 'E2ESecond' within 0.5 s, still in scene 'E2EStart'"
  "dump case.script/x.json~the dump case.script/x.json could not be written"
  "key Nosuchkey~no key is named 'Nosuchkey'"
  "pad north~no pad button is named 'north'"
  "click UI Root/Title~'UI Root/Title' has no button"
)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(bad "")
set(n 0)
foreach(case IN LISTS ${TABLE}_cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "~" ";" parts "${case}")
  set(dir ${WORK}/case${n})
  file(MAKE_DIRECTORY ${dir})
  set(common --headless --data-dir ${dir}/data --log ${dir}/engine.log)
  if(TABLE STREQUAL "options")
    list(GET parts 0 arg_line)
    list(GET parts 1 want_exit)
    list(GET parts 2 want_text)
    separate_arguments(args UNIX_COMMAND "${arg_line}")
    set(what "kelpa_e2e ${arg_line}")
  else()
    list(GET parts 0 line)
    list(GET parts 1 reason)
    file(WRITE ${dir}/case.script "frames 1\n${line}\nquit\n")
    set(args --scene E2EStart --script ${dir}/case.script)
    set(what "the script line \"${line}\"")
    if(TABLE STREQUAL "lines")
      set(want_exit 2)
      set(want_text "script ${dir}/case.script, line 2 \"${line}\": ${reason}")
    else()
      set(want_exit 1)
      set(want_text "script line 2 \"${line}\": ${reason}")
    endif()
  endif()
  execute_process(COMMAND ${BIN_DIR}/kelpa_e2e ${common} ${args} WORKING_DIRECTORY ${dir}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(printed "${out}${err}")
  string(FIND "${printed}" "${want_text}" at)
  if(NOT rc STREQUAL want_exit OR at EQUAL -1)
    string(APPEND bad "\n${what}: expected exit ${want_exit} and \"${want_text}\"\n  got exit ${rc}: ${printed}")
  elseif(TABLE STREQUAL "failures")
    file(READ ${dir}/engine.log log)
    string(FIND "${log}" "Error: ${want_text}" at)
    if(at EQUAL -1)
      string(APPEND bad "\n${what}: the failure is not in the engine log:\n${log}")
    endif()
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "${bad}")
endif()
message(STATUS "${n} cases of the ${TABLE} table passed")
