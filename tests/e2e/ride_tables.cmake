# The bot's rides as tables: each row is one CTest test, run by run_script.cmake on a script this
# file writes for it into the build folder (the same header lines and commands a hand-written
# tests/e2e/NAME.script would have). Included by tests/CMakeLists.txt, which defines kelpa_e2e_test.

# e2e.ride.NAME: the bot rides the seed's first wave at the scene, which breaks the way WAVE says, to
# a pull-out or a wipe-out, and the scene is loaded again for the next wave (ride_check.cmake).
# EXTRA: "dump" dumps the state 10 s into the ride (the surfer is standing on the face); "mirror"
# rides with --mirror, which turns the wave round.
#   NAME                  SCENE          SEED  WAVE   EXTRA
set(e2e_ride_rows
  "snapper                Ocean1         1     right  dump"
  "teahupoo               teahupoo       1     left"
  "teahupoo_single        Ocean2         1     left"
  "jbay                   Ocean4         1     right"
  "trestles_left          Ocean5         7     left"
  "trestles_right         Ocean5         1     right"
  "pipeline_left          Pipeline       1     left"
  "pipeline_right         Pipeline       3     right"
  "pipeline_single_left   Ocean7         1     left"
  "pipeline_single_right  Ocean7         9     right"
  "barra_left             BarraDaTijuca  4     left"
  "barra_right            BarraDaTijuca  1     right"
  "peniche_left           Peniche        1     left"
  "peniche_right          Peniche        2     right"
  "mirror                 Ocean1         1     left   mirror")

# e2e.ride_style.STYLE: with --bot-style STYLE the style's maneuver shows within the first 20 waves
# at each of the scenes; the test's own run rides the first, ride_style_check.cmake the others.
# mixed is the default style (its run passes no --bot-style): over one run at its scene the rides
# show several kinds, and one ride more than one (ride_style_mixed_check.cmake).
#   STYLE      SEED  SECONDS  SCENES
set(e2e_ride_style_rows
  "aerial      1     600      Ocean1 teahupoo Ocean4 Ocean5 Pipeline Ocean7 BarraDaTijuca Peniche Ocean2"
  "cutback     1     420      Ocean1 Ocean4 Ocean5 Pipeline Ocean7 BarraDaTijuca Peniche Ocean2"
  "floater     1     420      teahupoo Ocean4 Pipeline Ocean7 BarraDaTijuca Peniche Ocean2"
  "offthelip   1     420      Ocean1 Ocean4 Ocean5 Pipeline Ocean7 BarraDaTijuca Peniche Ocean2"
  "slash       1     420      Ocean1 Ocean4 Ocean5 Pipeline Ocean7 BarraDaTijuca Peniche Ocean2"
  "tube        1     420      teahupoo Ocean1 Ocean4 Ocean5 Pipeline Ocean7 Peniche Ocean2"
  "mixed       1     300      Ocean5")

set(e2e_table_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/tables)

foreach(row IN LISTS e2e_ride_rows)
  separate_arguments(extra UNIX_COMMAND "${row}")
  list(POP_FRONT extra name scene seed wave)
  set(args "--scene ${scene} --seed ${seed} --bot --no-render")
  set(first "")
  set(ride "wait 80\n")
  if("mirror" IN_LIST extra)
    string(APPEND args " --mirror")
    set(first "expect global mirror true\n")
  endif()
  if("dump" IN_LIST extra)
    set(ride "wait 10\ndump mid_ride.json\nwait 70\n")
  endif()
  set(script ${e2e_table_dir}/ride.${name}.script)
  file(WRITE ${script} "# args: ${args}\n# wave: ${wave}\n# check: ride_check.cmake\n"
                       "expect scene ${scene}\n${first}${ride}expect scene ${scene}\n")
  kelpa_e2e_test(ride.${name} ${script})
endforeach()

foreach(row IN LISTS e2e_ride_style_rows)
  separate_arguments(scenes UNIX_COMMAND "${row}")
  list(POP_FRONT scenes style seed seconds)
  list(GET scenes 0 scene)
  set(script ${e2e_table_dir}/ride_style.${style}.script)
  if(style STREQUAL "mixed")
    string(CONCAT header "# args: --scene ${scene} --seed ${seed} --bot --no-render --seconds ${seconds}\n"
                         "# check: ride_style_mixed_check.cmake\n")
  else()
    list(JOIN scenes " " scene_line)
    string(CONCAT header
           "# args: --scene ${scene} --seed ${seed} --bot --bot-style ${style} --no-render --seconds ${seconds}\n"
           "# style: ${style}\n# style-scenes: ${scene_line}\n# check: ride_style_check.cmake\n")
  endif()
  file(WRITE ${script} "${header}expect scene ${scene}\n")
  kelpa_e2e_test(ride_style.${style} ${script})
endforeach()

# e2e.ride_kind.KIND: a seeded bot run at a scene that allows the maneuver (or kind of air) shows it
# in a ride's "ride end:" line: among its moves, its airs landed, or (tube2s) a tube visit of over
# 2 s (ride_kind_check.cmake). STYLE: a --bot-style, or air:KIND for --bot-air KIND (the aerial
# style set on that kind of air). SECONDS: enough for the ride that shows it. EXTRA: surfer=N rides
# as roster entry N (--surfer; the kerrupt and the sushi roll need technic 5), mirror turns the
# wave round (--mirror: the kinds of air differ by the way the surfer travels).
#   KIND            SCENE          SEED  STYLE          SECONDS  EXTRA
set(e2e_ride_kind_rows
  "cutback         Ocean4         1     mixed          60"
  "offthelip       BarraDaTijuca  1     mixed          40"
  "reentry         Peniche        1     offthelip      40"
  "curvingtopturn  Ocean5         1     mixed          40"
  "slashback       BarraDaTijuca  1     mixed          60"
  "floater         Ocean5         1     mixed          60"
  "tube            Pipeline       1     mixed          60"
  "tube2s          Pipeline       1     mixed          60"
  "aerial          BarraDaTijuca  1     mixed          40"
  "basicfs         BarraDaTijuca  1     mixed          40"
  "basicbs         BarraDaTijuca  1     aerial         60"
  "alleyfs         Ocean4         3     air:alleyfs    40"
  "alleybs         Ocean4         3     air:alleybs    40       mirror"
  "superman        Ocean2         46    air:superman   600      mirror"
  "method          Ocean5         42    air:method     600      mirror"
  "kerrupt         BarraDaTijuca  43    air:kerrupt    600      surfer=13 mirror"
  "rodeo           BarraDaTijuca  44    air:rodeo      600"
  "sushiroll       Ocean4         73    air:sushiroll  80       surfer=13 mirror")

foreach(row IN LISTS e2e_ride_kind_rows)
  separate_arguments(extra UNIX_COMMAND "${row}")
  list(POP_FRONT extra kind scene seed style seconds)
  if(style MATCHES "^air:(.+)")
    set(bot "--bot-air ${CMAKE_MATCH_1}")
  else()
    set(bot "--bot-style ${style}")
  endif()
  foreach(word IN LISTS extra)
    if(word STREQUAL "mirror")
      string(APPEND bot " --mirror")
    elseif(word MATCHES "^surfer=([0-9]+)$")
      string(APPEND bot " --surfer ${CMAKE_MATCH_1}")
    else()
      message(FATAL_ERROR "ride_kind.${kind}: unknown EXTRA '${word}'")
    endif()
  endforeach()
  set(script ${e2e_table_dir}/ride_kind.${kind}.script)
  string(CONCAT header "# args: --scene ${scene} --seed ${seed} --bot ${bot} --no-render"
                       " --seconds ${seconds}\n# kind: ${kind}\n# check: ride_kind_check.cmake\n")
  file(WRITE ${script} "${header}expect scene ${scene}\n")
  kelpa_e2e_test(ride_kind.${kind} ${script})
endforeach()
