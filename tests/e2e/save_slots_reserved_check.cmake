include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
expect_slot_member(2 2 surferNo)
expect_pref(4 SavedSlots)
expect_slot_names("SLOT 1" "SLOT 2" "Kaito Shiomura" "SLOT 4")
