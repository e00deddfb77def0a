include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
file(MAKE_DIRECTORY ${storage})
file(WRITE ${storage}/Slot0 "[]")
write_prefs([[ "SavedSlots":{"type":"int","value":1} ]])
