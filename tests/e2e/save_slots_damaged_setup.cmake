# Slot 1 in use, its slot file cut short and no backup of it.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
write_tour_slot(0 4 0 0 0)
file(WRITE ${storage}/Slot0 [[{"surferNo":4,"freeLe]])
write_prefs([[ "SavedSlots":{"type":"int","value":1} ]]
            [[ "SlotNames":{"type":"stringArray","value":["Nils Varrenholt","SLOT 2","SLOT 3","SLOT 4"]} ]])
