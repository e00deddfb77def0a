# What the save-slot scripts put into a run's data folder beforehand and read back afterwards: the
# prefs, and the two files of a slot written as the game writes them (JSON, no added white space).
set(data ${WORK}/data)
set(storage ${data}/storage)

# prefs.json holding the given members, each {"type":..., "value":...} as the game stores them.
function(write_prefs)
  list(JOIN ARGN "," members)
  file(WRITE ${data}/prefs.json "{${members}}")
endfunction()

# Slot <slot> in use: surfed as roster entry <surfer>, at the stop of <spot> in season <year> + 1, with
# the shipped roster in file order and each surfer's points from POINTS (in roster order; zeros
# when not given).
function(write_tour_slot slot surfer spot year earnings)
  cmake_parse_arguments(ARG "" "" "POINTS" ${ARGN})
  file(MAKE_DIRECTORY ${storage})
  file(WRITE ${storage}/Slot${slot}
       "{\"surferNo\":${surfer},\"freeLeft\":2,\"spot\":${spot},\"round\":0,\"damage\":0,\"year\":${year},"
       "\"careerEarnings\":${earnings},\"lastYearEarnings\":0,\"lastRank\":0}")
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../../data/surfers.csv lines)
  list(REMOVE_AT lines 0)
  set(entries "")
  set(index 0)
  foreach(line IN LISTS lines)
    string(REPLACE "," ";" columns "${line}")
    list(GET columns 0 name)
    list(GET columns 3 country)
    set(points 0)
    list(LENGTH ARG_POINTS n)
    if(index LESS n)
      list(GET ARG_POINTS ${index} points)
    endif()
    list(APPEND entries "{\"name\":\"${name}\",\"country\":\"${country}\",\"avgScore\":700,\"points\":${points},\"index\":${index}}")
    math(EXPR index "${index} + 1")
  endforeach()
  list(JOIN entries "," array)
  file(WRITE ${storage}/surfers_data${slot} "[${array}]")
endfunction()

# The value of a prefs member (its "value"), or fails naming it.
function(read_pref key out)
  file(READ ${data}/prefs.json prefs)
  string(JSON value ERROR_VARIABLE err GET "${prefs}" ${key} value)
  if(err)
    message(FATAL_ERROR "prefs.json has no ${key}: ${err}\n${prefs}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(expect_pref want key)
  read_pref(${key} got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "prefs.json ${key}: expected ${want}, got ${got}")
  endif()
endfunction()

# The stored "SlotNames", as a CMake list.
function(read_slot_names out)
  file(READ ${data}/prefs.json prefs)
  string(JSON n LENGTH "${prefs}" SlotNames value)
  set(names "")
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${prefs}" SlotNames value ${i})
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(expect_slot_names)
  read_slot_names(got)
  if(NOT got STREQUAL "${ARGN}")
    message(FATAL_ERROR "SlotNames: expected ${ARGN}, got ${got}")
  endif()
endfunction()

# A member of the slot file of slot <slot>.
function(expect_slot_member slot want member)
  file(READ ${storage}/Slot${slot} text)
  string(JSON got ERROR_VARIABLE err GET "${text}" ${member})
  if(err OR NOT got STREQUAL want)
    message(FATAL_ERROR "Slot${slot} ${member}: expected ${want}, got '${got}' ${err}\n${text}")
  endif()
endfunction()
