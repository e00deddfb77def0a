# Slot 1 at the season's last stop (Pipeline), Kaito far ahead in the standings.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
write_tour_slot(0 2 4 0 50000 POINTS 0 0 100000)
write_prefs([[ "SavedSlots":{"type":"int","value":1} ]]
            [[ "SlotNames":{"type":"stringArray","value":["Kaito Shiomura","SLOT 2","SLOT 3","SLOT 4"]} ]])
