#include "content/spot_config.h"

#include <fstream>
#include <sstream>

#include "content/content_path.h"
#include "content/wave_classes.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/json_io.h"

namespace kelpa {
namespace {

constexpr int kMaxLinePoints = 1000;  // a trail longer than the wave has no use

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

}  // namespace

bool SpotConfigs::Load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& msg) {
    if (error) *error = path + ": " + msg;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  auto doc = ParseJson(ss.str());
  if (!doc || !doc->is_object() || !doc->contains("spots") || !(*doc)["spots"].is_array()) {
    return fail("not valid JSON with a \"spots\" array");
  }
  std::vector<SpotConfig> out;
  int n = 0;
  for (const auto& e : (*doc)["spots"]) {
    const std::string where = "spots[" + std::to_string(n++) + "]";
    try {
      SpotConfig c;
      c.scene = e.at("scene").get<std::string>();
      const std::string at = where + " (\"" + c.scene + "\")";
      c.spotNo = e.at("spotNo").get<int>();
      c.name = e.value("name", c.scene);
      c.waveClass = e.at("waveClass").get<std::string>();
      c.segmentClass = e.value("segmentClass", std::string("WaveMove"));
      c.quantityLeft = e.at("quantityLeft").get<int>();
      c.quantityRight = e.at("quantityRight").get<int>();
      c.waveSpeed = e.at("waveSpeed").get<std::vector<float>>();
      c.segmentPreset = e.at("segmentPreset").get<std::string>();
      c.variants = e.value("variants", std::vector<int>{});
      if (c.spotNo < 0 || c.spotNo > 6) return fail(at + ": spotNo must be 0..6");
      const WaveClass* waveClass = FindWaveClass(c.waveClass);
      if (!waveClass) return fail(at + ": unknown waveClass \"" + c.waveClass + "\"");
      if (!FindSegmentClass(c.segmentClass)) {
        return fail(at + ": unknown segmentClass \"" + c.segmentClass + "\"");
      }
      if (c.waveSpeed.size() < 10) return fail(at + ": waveSpeed needs 10 rates");
      for (float r : c.waveSpeed) {
        if (!(r > 0)) return fail(at + ": waveSpeed rates must be positive");
      }
      const std::array<int, 2>& minJ = waveClass->minimumJoints;
      if (c.quantityLeft - 1 < minJ[0]) {
        return fail(at + ": quantityLeft " + std::to_string(c.quantityLeft) + " gives fewer than " +
                    std::to_string(minJ[0]) + " joints");
      }
      if (c.quantityRight - 1 < minJ[1]) {
        return fail(at + ": quantityRight " + std::to_string(c.quantityRight) + " gives fewer than " +
                    std::to_string(minJ[1]) + " joints");
      }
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
        if (v.tubeLimitMin >= v.tubeLimitMax)
          return fail(at + ": surfer.tubeLimitMin must be below tubeLimitMax");
        if (!(v.pitchDelta > 0) || !(v.rollDelta > 0)) {
          return fail(at + ": surfer.pitchDelta and rollDelta must be positive");
        }
        if (!(v.takeOffSpeed > 0)) return fail(at + ": surfer.takeOffSpeed must be positive");
        if (!(v.takeOffWait >= 0)) return fail(at + ": surfer.takeOffWait must not be negative");
      }
      out.push_back(std::move(c));
    } catch (const std::exception& ex) {
      return fail(where + ": " + ex.what());
    }
  }
  spots_ = std::move(out);
  loaded_ = true;
  return true;
}

bool SpotConfigs::LoadDefault(std::string* error) {
  return Load(ContentPath("data/spots.json"), error);
}

const SpotConfig* SpotConfigs::ForScene(std::string_view scene) const {
  for (const SpotConfig& c : spots_) {
    if (EqualsIgnoreCase(c.scene, scene)) return &c;
  }
  return nullptr;
}

}  // namespace kelpa
