# Tours in slots 2 and 3; the open slot (1, the default) holds none.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
write_tour_slot(1 2 0 0 0 POINTS 5200 5200)
write_tour_slot(2 4 3 1 0 POINTS 4000 4000 4000 4000 8000 4000 4000 4000 10000 4000 4000 6500 4000 5200 6500)
write_prefs([[ "SavedSlots":{"type":"int","value":6} ]])
