# Slot 1 at the last stop (Pipeline) of its second season, Kaito far ahead in the standings and
# third the season before, so the stop goes on to the ranking however his heats go.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
write_tour_slot(0 2 4 1 50000 POINTS 0 0 100000)
file(WRITE ${storage}/Slot0
     "{\"surferNo\":2,\"freeLeft\":2,\"spot\":4,\"round\":0,\"damage\":0,\"year\":1,"
     "\"careerEarnings\":50000,\"lastYearEarnings\":40000,\"lastRank\":3}")
write_prefs([[ "SavedSlots":{"type":"int","value":1} ]]
            [[ "SlotNames":{"type":"stringArray","value":["Kaito Shiomura","SLOT 2","SLOT 3","SLOT 4"]} ]])
