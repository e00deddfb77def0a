# Slot 2 was reserved on the slot screen (mask 7) and freed by the surfer screen's back button.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
expect_pref(5 SavedSlots)
if(EXISTS ${storage}/Slot1)
  message(FATAL_ERROR "backing out wrote a slot file")
endif()
