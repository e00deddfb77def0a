# The tour started in slot 2 by save_slots_new_tour.script: its files as a new tour writes them, the
# slot's bit and the surfer's name stored.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
expect_slot_member(1 13 surferNo)
expect_slot_member(1 2 freeLeft)
expect_slot_member(1 0 spot)
expect_slot_member(1 0 year)
file(READ ${storage}/surfers_data1 roster)
string(JSON n LENGTH "${roster}")
if(NOT n EQUAL 16)
  message(FATAL_ERROR "surfers_data1 holds ${n} surfers, not 16")
endif()
expect_pref(2 SavedSlots)
expect_slot_names("SLOT 1" "Ruben Castelmar" "SLOT 3" "SLOT 4")
