# Slot 1 in use at its first stop with its last board all but broken and no reserve board.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
write_tour_slot(0 2 0 0 0)
file(READ ${storage}/Slot0 slot)
string(REPLACE "\"freeLeft\":2" "\"freeLeft\":1" slot "${slot}")
string(REPLACE "\"damage\":0" "\"damage\":99" slot "${slot}")
file(WRITE ${storage}/Slot0 "${slot}")
write_prefs([[ "SavedSlots":{"type":"int","value":1},"PaidLeft":{"type":"int","value":0} ]])
