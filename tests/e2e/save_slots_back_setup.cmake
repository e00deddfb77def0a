# Slots 1 and 3 reserved (bits 0 and 2), slot 2 empty.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
write_prefs([[ "SavedSlots":{"type":"int","value":5} ]])
