# After tour_world_title.script: the slot saved for the next season with the title recorded.
include(${CMAKE_CURRENT_LIST_DIR}/save_files.cmake)
expect_slot_member(0 0 spot)
expect_slot_member(0 2 year)
expect_slot_member(0 1 lastRank)
expect_pref(1 WorldChamp)
expect_pref(1 NotRookie)
