# Slot 3's bit set, and no file of any slot.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
write_prefs([[ "SavedSlots":{"type":"int","value":4} ]]
            [[ "SlotNames":{"type":"stringArray","value":["SLOT 1","SLOT 2","SLOT 3","SLOT 4"]} ]])
