# Looking at the damaged slot moved nothing aside; the new tour replaced it, keeping the damaged
# file as its backup.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
expect_slot_member(0 9 surferNo)
expect_slot_member(0 2 freeLeft)
file(READ ${storage}/Slot0.bak old)
if(NOT old STREQUAL [[{"surferNo":4,"freeLe]])
  message(FATAL_ERROR "Slot0.bak is not the damaged file: ${old}")
endif()
if(EXISTS ${storage}/Slot0.corrupt)
  message(FATAL_ERROR "showing the slot screen moved the damaged file aside")
endif()
expect_pref(1 SavedSlots)
expect_slot_names("Tavi Moanaroa" "SLOT 2" "SLOT 3" "SLOT 4")
