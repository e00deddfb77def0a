/*
 * Turns the JSON text of the spot data into checked SpotConfig entries and finds them again by
 * scene name. Load reads the file and hands its text to Parse, which fills each entry over the
 * struct defaults, checks its fields and then tests the finished entry against numeric bounds.
 * Entries gather in a local list that replaces the stored one after the last of them passes, so
 * one bad entry rejects the whole text and leaves the previous spots in place. Exceptions thrown
 * while reading an entry become the same kind of error message as the explicit checks.
 */
#include "content/spot_config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "content/content_path.h"
#include "content/wave_classes.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_io.h"

namespace kelpa {
namespace {

constexpr int kMaxLinePoints = 1000;  // a trail longer than the wave has no use

// Returns false for anything but an array of three and leaves *out alone. An element of the wrong
// type, such as a string, makes get throw instead, which Parse catches and reports.
bool ReadVec3(const nlohmann::ordered_json& j, Vec3* out) {
  if (!j.is_array() || j.size() != 3) return false;
  const auto v = j.get<std::vector<float>>();
  *out = Vec3(v[0], v[1], v[2]);
  return true;
}

// r, g, b (and an optional alpha), each 0..1.
bool ReadColor(const std::vector<float>& v, Color* out) {
  if (v.size() != 3 && v.size() != 4) return false;
  for (float x : v) {
    if (!(x >= 0 && x <= 1)) return false;
  }
  *out = Color{v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
  return true;
}

// A whole-number member that fits an int; get<int> alone would wrap 2^40 to 0.
int WholeNumber(const nlohmann::ordered_json& e, const char* key) {
  const auto& v = e.at(key);
  // The unsigned test must come first, because the library counts unsigned values as integers too:
  // read as int64_t, 2^64 - 1 would turn into -1 and pass the range test. A value written as 3.0
  // is stored as floating point and is refused.
  const bool fits = v.is_number_unsigned()  ? v.get<uint64_t>() <= uint64_t{INT32_MAX}
                    : v.is_number_integer() ? v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX
                                            : false;
  if (!fits) throw std::runtime_error(std::string(key) + " must be a whole number that fits 32 bits");
  return v.get<int>();
}

// Stream formatting keeps the messages short: 400 prints as 400, where std::to_string would give
// 400.000000.
std::string Number(double v) {
  std::ostringstream text;
  text << v;
  return text.str();
}

// The values a ride can run with: far wider than any spot needs, narrow enough that the meshes, the
// physics and the scores stay finite and the segment count fits in memory.
struct Bound {
  // Only a pointer, so the text has to outlive the OutOfRange call.
  const char* name;
  double value;
  double low, high;
};

// The first value outside its bounds, as "name value is outside low..high"; empty when all fit.
std::string OutOfRange(std::initializer_list<Bound> bounds) {
  for (const Bound& b : bounds) {
    // The negated form also catches NaN, which fails both comparisons; testing value < low ||
    // value > high would let it through. Both ends are allowed.
    if (!(b.value >= b.low && b.value <= b.high)) {
      return std::string(b.name) + " " + Number(b.value) + " is outside " + Number(b.low) + ".." +
             Number(b.high);
    }
  }
  return {};
}

// Looks at defaults as well as values from the file and returns the first complaint, or an empty
// string. Its bounds include 0 for several values that must be positive, so Parse refuses 0 for
// those itself before calling this.
std::string SpotOutOfRange(const SpotConfig& c) {
  constexpr double kMaxSegments = 400;  // the longest spot has 100
  constexpr double kFar = 1000;         // scene units: the largest spot spans a few hundred
  const SurferSpotValues& v = c.surfer;
  const CameraSpotValues& cam = c.camera;
  // The int fields need the explicit double(), since a braced initializer does not accept the
  // narrowing from a non-constant int. A quantityLeft of 500 gives "quantityLeft 500 is outside
  // 1..400".
  std::string bad = OutOfRange({
      {"quantityLeft", double(c.quantityLeft), 1, kMaxSegments},
      {"quantityRight", double(c.quantityRight), 1, kMaxSegments},
      {"surfer.waveHeightMax", v.waveHeightMax, 0.1, 100},
      {"surfer.waveHeightMin", v.waveHeightMin, 0.1, 100},
      {"surfer.tubeLimitMax", v.tubeLimitMax, -10, 10},
      {"surfer.tubeLimitMin", v.tubeLimitMin, -10, 10},
      {"surfer.pullOutZ", v.pullOutZ, -100, 100},
      {"surfer.start[0]", v.start.x, -kFar, kFar},
      {"surfer.start[1]", v.start.y, -kFar, kFar},
      {"surfer.start[2]", v.start.z, -kFar, kFar},
      {"surfer.waveVelocity[0]", v.waveVelocity.x, -100, 100},
      {"surfer.waveVelocity[1]", v.waveVelocity.y, -100, 100},
      {"surfer.waveVelocity[2]", v.waveVelocity.z, -100, 100},
      {"surfer.pitchDelta", v.pitchDelta, 0, 3600},
      {"surfer.rollDelta", v.rollDelta, 0, 3600},
      {"surfer.takeOffSpeed", v.takeOffSpeed, 0, 100},
      {"surfer.takeOffWait", v.takeOffWait, 0, 60},
      {"surfer.tubeDepthLimit", double(v.tubeDepthLimit), 0, 1000},
      {"surfer.scoreMagAerial", v.scoreMagAerial, 0, 100},
      {"surfer.scoreMagRipping", v.scoreMagRipping, 0, 100},
      {"surfer.scoreMagTuberide", v.scoreMagTuberide, 0, 100},
      {"surfer.scoreMagFloater", v.scoreMagFloater, 0, 100},
      {"camera.limX", cam.limX, 0, 100},
      {"camera.limZ", cam.limZ, -kFar, kFar},
  });
  for (size_t i = 0; bad.empty() && i < c.waveSpeed.size(); ++i) {
    // Kept in a local so that the pointer from c_str() stays valid while OutOfRange builds its
    // message.
    const std::string name = "waveSpeed[" + std::to_string(i) + "]";
    bad = OutOfRange({{name.c_str(), c.waveSpeed[i], 0, 1000}});
  }
  // A copy, so the optional markers can join the list and go through the same test without
  // changing the config.
  std::vector<Vec3> markers = cam.tubeCamPosition;
  if (cam.sideCamPos) markers.push_back(*cam.sideCamPos);
  if (cam.tubeCamPos) markers.push_back(*cam.tubeCamPos);
  for (const Vec3& m : markers) {
    // Once something is wrong the later markers are skipped, which keeps the first message. A
    // marker is judged by its largest coordinate regardless of sign: (5, -1200, 3) is tested as
    // 1200 and fails against 1000.
    if (bad.empty())
      bad =
          OutOfRange({{"a camera marker", std::max({std::abs(m.x), std::abs(m.y), std::abs(m.z)}), 0, kFar}});
  }
  return bad;
}

}  // namespace

bool SpotConfigs::Load(const std::string& path, std::string* error) {
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(path, kMaxStoredFileBytes, &why);
  if (!text) {
    if (error) *error = path + ": cannot be read: " + why;
    return false;
  }
  return Parse(*text, path, error);
}

bool SpotConfigs::Parse(std::string_view text, const std::string& path, std::string* error) {
  // Returns false so that a check can report and leave in one statement; a null error just drops
  // the text.
  auto fail = [&](const std::string& msg) {
    if (error) *error = path + ": " + msg;
    return false;
  };
  auto doc = ParseJson(text);
  // The order matters: the document must exist and be an object before it is searched, and
  // contains comes before [], which would insert a missing key as null.
  if (!doc || !doc->is_object() || !doc->contains("spots") || !(*doc)["spots"].is_array()) {
    return fail("not valid JSON with a \"spots\" array");
  }
  std::vector<SpotConfig> out;
  int n = 0;
  for (const auto& e : (*doc)["spots"]) {
    const std::string where = "spots[" + std::to_string(n++) + "]";
    // The at, get and value calls throw on a missing key or a wrong type, and WholeNumber throws
    // on a number that does not fit. The handler below can only use the index, since the scene
    // name may be what failed to read.
    try {
      SpotConfig c;
      c.scene = e.at("scene").get<std::string>();
      const std::string at = where + " (\"" + Log::Excerpt(c.scene, 40) + "\")";
      c.spotNo = WholeNumber(e, "spotNo");
      c.name = e.value("name", c.scene);
      c.waveClass = e.at("waveClass").get<std::string>();
      c.segmentClass = e.value("segmentClass", std::string("WaveMove"));
      c.quantityLeft = WholeNumber(e, "quantityLeft");
      c.quantityRight = WholeNumber(e, "quantityRight");
      c.waveSpeed = e.at("waveSpeed").get<std::vector<float>>();
      c.segmentPreset = e.at("segmentPreset").get<std::string>();
      c.variants = e.value("variants", std::vector<int>{});
      if (c.spotNo < 0 || c.spotNo > 6) return fail(at + ": spotNo must be 0..6");
      const WaveClass* waveClass = FindWaveClass(c.waveClass);
      if (!waveClass) return fail(at + ": unknown waveClass \"" + Log::Excerpt(c.waveClass, 40) + "\"");
      if (!FindSegmentClass(c.segmentClass)) {
        return fail(at + ": unknown segmentClass \"" + Log::Excerpt(c.segmentClass, 40) + "\"");
      }
      if (c.waveSpeed.size() < 10) return fail(at + ": waveSpeed needs 10 rates");
      for (float r : c.waveSpeed) {
        if (!(r > 0)) return fail(at + ": waveSpeed rates must be positive");
      }
      // A side with n segments has n - 1 joints. WaveTrestles needs 51 on the left and 71 on the
      // right, so its smallest accepted quantities are 52 and 72.
      const std::array<int, 2>& minJ = waveClass->minimumJoints;
      if (c.quantityLeft - 1 < minJ[0]) {
        return fail(at + ": quantityLeft " + std::to_string(c.quantityLeft) + " gives fewer than " +
                    std::to_string(minJ[0]) + " joints");
      }
      if (c.quantityRight - 1 < minJ[1]) {
        return fail(at + ": quantityRight " + std::to_string(c.quantityRight) + " gives fewer than " +
                    std::to_string(minJ[1]) + " joints");
      }
      // The line, camera and surfer blocks are optional, and so are the keys in them: each read
      // passes the current field as its fallback, so an absent key keeps the struct's default.
      if (e.contains("line")) {
        const auto& l = e["line"];
        LineSpotValues& v = c.line;
        v.updateInterval = l.value("updateInterval", v.updateInterval);
        v.waveSpeed = l.value("waveSpeed", v.waveSpeed);
        v.arrayLength = l.value("arrayLength", v.arrayLength);
        if (!(v.updateInterval > 0)) return fail(at + ": line.updateInterval must be positive");
        if (!(v.waveSpeed >= 0 && v.waveSpeed < 100)) return fail(at + ": line.waveSpeed must be 0 to 100");
        if (v.arrayLength < 1 || v.arrayLength > kMaxLinePoints) {
          return fail(at + ": line.arrayLength must be 1 to " + std::to_string(kMaxLinePoints));
        }
      }
      if (e.contains("camera")) {
        const auto& cam = e["camera"];
        c.camera.limX = cam.value("limX", c.camera.limX);
        c.camera.limZ = cam.value("limZ", c.camera.limZ);
        if (!(c.camera.limX >= 0)) return fail(at + ": camera.limX must not be negative");
        for (const auto& v : cam.value("tubeCamPosition", std::vector<std::vector<float>>{})) {
          if (v.size() != 3) return fail(at + ": camera.tubeCamPosition entries need three numbers");
          c.camera.tubeCamPosition.emplace_back(v[0], v[1], v[2]);
        }
        // Pairs each key with the optional it fills, so both markers share one check. An absent
        // key leaves its optional empty, which differs from a marker at the origin.
        for (auto [key, marker] :
             {std::pair{"sideCamPos", &c.camera.sideCamPos}, std::pair{"tubeCamPos", &c.camera.tubeCamPos}}) {
          if (!cam.contains(key)) continue;
          const auto v = cam[key].get<std::vector<float>>();
          if (v.size() != 3) return fail(at + ": camera." + key + " needs three numbers");
          *marker = Vec3(v[0], v[1], v[2]);
        }
      }
      if (e.contains("surfer")) {
        const auto& s = e["surfer"];
        c.surfer.waveHeightMax = s.value("waveHeightMax", c.surfer.waveHeightMax);
        c.surfer.waveHeightMin = s.value("waveHeightMin", c.surfer.waveHeightMin);
        c.surfer.tubeLimitMax = s.value("tubeLimitMax", c.surfer.tubeLimitMax);
        c.surfer.tubeLimitMin = s.value("tubeLimitMin", c.surfer.tubeLimitMin);
        c.surfer.pullOutZ = s.value("pullOutZ", c.surfer.pullOutZ);
        SurferSpotValues& v = c.surfer;
        // An absent start keeps the default, while one that is present but malformed is an error
        // rather than a silent fallback.
        if (s.contains("start") && !ReadVec3(s["start"], &v.start)) {
          return fail(at + ": surfer.start needs three numbers");
        }
        if (s.contains("waveVelocity") && !ReadVec3(s["waveVelocity"], &v.waveVelocity)) {
          return fail(at + ": surfer.waveVelocity needs three numbers");
        }
        if (s.contains("bibs")) {
          const auto bibs = s["bibs"].get<std::vector<std::vector<float>>>();
          if (bibs.size() != 2) return fail(at + ": surfer.bibs needs two colours");
          for (size_t k = 0; k < 2; ++k) {
            if (!ReadColor(bibs[k], &v.bibs[k])) {
              return fail(at + ": surfer.bibs[" + std::to_string(k) + "] needs r, g, b from 0 to 1");
            }
          }
        }
        v.pitchDelta = s.value("pitchDelta", v.pitchDelta);
        v.rollDelta = s.value("rollDelta", v.rollDelta);
        v.takeOffSpeed = s.value("takeOffSpeed", v.takeOffSpeed);
        v.takeOffWait = s.value("takeOffWait", v.takeOffWait);
        v.tubeDepthLimit = s.value("tubeDepthLimit", v.tubeDepthLimit);
        v.scoreMagAerial = s.value("scoreMagAerial", v.scoreMagAerial);
        v.scoreMagRipping = s.value("scoreMagRipping", v.scoreMagRipping);
        v.scoreMagTuberide = s.value("scoreMagTuberide", v.scoreMagTuberide);
        v.scoreMagFloater = s.value("scoreMagFloater", v.scoreMagFloater);
        // Compares the values after the defaults are merged, so a file that gives only
        // tubeLimitMin 0.9 fails against the default maximum of 0.8.
        if (v.tubeLimitMin >= v.tubeLimitMax)
          return fail(at + ": surfer.tubeLimitMin must be below tubeLimitMax");
        if (!(v.pitchDelta > 0) || !(v.rollDelta > 0)) {
          return fail(at + ": surfer.pitchDelta and rollDelta must be positive");
        }
        if (!(v.takeOffSpeed > 0)) return fail(at + ": surfer.takeOffSpeed must be positive");
        if (!(v.takeOffWait >= 0)) return fail(at + ": surfer.takeOffWait must not be negative");
      }
      // Runs last because it needs the finished entry, with the optional blocks already read into
      // it.
      if (std::string bad = SpotOutOfRange(c); !bad.empty()) return fail(at + ": " + bad);
      out.push_back(std::move(c));
    } catch (const std::exception& ex) {
      return fail(where + ": " + Log::Excerpt(ex.what()));
    }
  }
  // The only place the stored spots change, reached when the whole array has passed. The old
  // entries are destroyed here, so pointers handed out earlier by ForScene must not be used after
  // a successful Parse. An empty array also counts as loaded.
  spots_ = std::move(out);
  loaded_ = true;
  return true;
}

bool SpotConfigs::LoadDefault(std::string* error) {
  return Load(ContentPath("data/spots.json"), error);
}

// Returns null for an unknown scene. Parse does not refuse duplicate scene names; the entry that
// comes first in the file wins.
const SpotConfig* SpotConfigs::ForScene(std::string_view scene) const {
  for (const SpotConfig& c : spots_) {
    if (EqualsIgnoreCase(c.scene, scene)) return &c;
  }
  return nullptr;
}

}  // namespace kelpa
