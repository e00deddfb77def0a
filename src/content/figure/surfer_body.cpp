#include "content/figure/surfer_body.h"

#include <string>

#include "platform/core/log.h"

namespace kelpa {
namespace {

// None of these colours is pure red or pure green: those two mark the parts the ride recolours.
const SurferBody kBodies[kSurferBodyCount] = {
    // 0: average build, tanned, short dark hair, blue board.
    {1.0f,
     1.0f,
     1.0f,
     SurferHair::Short,
     {0.86f, 0.66f, 0.5f, 1},
     {0.13f, 0.09f, 0.07f, 1},
     {0.16f, 0.45f, 0.86f, 1}},
    // 1: tall and lean, fair, long blond hair, orange board.
    {1.06f,
     0.95f,
     0.92f,
     SurferHair::Long,
     {0.96f, 0.8f, 0.69f, 1},
     {0.92f, 0.78f, 0.44f, 1},
     {0.96f, 0.5f, 0.12f, 1}},
    // 2: short and broad, dark skin, buzz cut, yellow board.
    {0.95f,
     1.14f,
     1.12f,
     SurferHair::Buzz,
     {0.44f, 0.29f, 0.2f, 1},
     {0.06f, 0.05f, 0.05f, 1},
     {0.95f, 0.84f, 0.16f, 1}},
    // 3: athletic, light brown, hair tied in a bun, violet board.
    {1.02f,
     1.06f,
     1.0f,
     SurferHair::Bun,
     {0.74f, 0.54f, 0.38f, 1},
     {0.33f, 0.19f, 0.1f, 1},
     {0.56f, 0.26f, 0.76f, 1}},
};

}  // namespace

const SurferBody& SurferBodyFor(int body) {
  if (body < 0 || body >= kSurferBodyCount) {
    Log::Warning("surfer figure: no body " + std::to_string(body) + " (0.." +
                 std::to_string(kSurferBodyCount - 1) + "), using body 0");
    return kBodies[0];
  }
  return kBodies[body];
}

}  // namespace kelpa
