# Tours in slots 1 and 2, and the fourth slot's bit and name, which the screen never shows.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
write_tour_slot(0 2 5 1 12500)
write_tour_slot(1 4 0 0 0)
write_prefs([[ "SavedSlots":{"type":"int","value":11} ]]
            [[ "SlotNames":{"type":"stringArray","value":["Kaito Shiomura","Nils Varrenholt","SLOT 3","Fourth"]} ]])
