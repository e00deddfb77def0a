# Slot 1 erased: its bit cleared and its name the erased caption; the other slots, the fourth
# included, as they were; the erased slot's files stay until a new tour writes over them.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
expect_pref(10 SavedSlots)
expect_slot_names("SLOT1" "Nils Varrenholt" "SLOT 3" "Fourth")
expect_slot_member(0 2 surferNo)
