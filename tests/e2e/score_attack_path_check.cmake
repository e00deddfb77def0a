# The score attack's heat clock runs in the spot's ride scene.
file(READ ${WORK}/ride.json dump)
string(JSON started GET "${dump}" timer timerStarted)
string(JSON scene GET "${dump}" scene)
if(NOT started OR NOT scene STREQUAL "Peniche")
  message(FATAL_ERROR "expected Peniche with the heat clock running, saw ${scene} with timerStarted ${started}")
endif()
