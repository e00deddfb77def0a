#include "frame/level_load_fade.h"

#include <algorithm>
#include <memory>

#include "frame/global.h"
#include "platform/core/engine.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {
constexpr int kFadeDepth = -100;  // in front of every other immediate-mode drawing
}  // namespace

LevelLoadFade* LevelLoadFade::Instance() {
  LevelLoadFade* fader = m_Instance.Get();
  // A fader destroyed this frame is as good as gone: the next use gets a fresh one.
  if (fader && !fader->IsDestroyed()) return fader;
  GameObject* obj = GameObject::Create("LevelLoadFade");
  fader = obj->AddComponent<LevelLoadFade>();
  m_Instance = fader;  // also when created inside a scene build, where Awake comes later
  return fader;
}

bool LevelLoadFade::Fading() {
  return Instance()->m_Fading;
}
Color LevelLoadFade::FadeColor() {
  return Instance()->_color;
}
void LevelLoadFade::SetFadeColor(Color c) {
  Instance()->_color = c;
}
bool LevelLoadFade::Cancel() {
  return Instance()->_cancel;
}
void LevelLoadFade::SetCancel(bool c) {
  Instance()->_cancel = c;
}

void LevelLoadFade::FadeAndLoadLevel(std::string aLevelName, float aFadeOutTime, float aFadeInTime,
                                     Color aColor) {
  Instance()->StartFade(std::move(aLevelName), aFadeOutTime, aFadeInTime, aColor);
}

void LevelLoadFade::FadeAndBackToLastScene(float aFadeOutTime, float aFadeInTime, Color aColor) {
  // A copy: the fade overwrites lastScene with the scene it leaves.
  FadeAndLoadLevel(Global::lastScene, aFadeOutTime, aFadeInTime, aColor);
}

void LevelLoadFade::Awake() {
  GameObject::DontDestroyOnLoad(gameObject());
  m_Instance = this;
  _rect = Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  _fadeTexture.reset();
}

void LevelLoadFade::StartFade(std::string aLevelName, float aFadeOutTime, float aFadeInTime, Color aColor) {
  if (m_Fading) return;
  const Color opaque = aColor.WithAlpha(1);
  auto texture = std::make_shared<Texture>(1, 1, opaque);
  Global::lastScene = Engine::Current()->ActiveSceneName();
  m_LevelName = std::move(aLevelName);
  Log::Info("now=" + m_LevelName + " past=" + Global::lastScene);
  m_Fading = true;
  _cancel = false;
  StartCoroutine(Fade(aFadeOutTime, aFadeInTime, std::move(texture), opaque));
}

Routine LevelLoadFade::Fade(float aFadeOutTime, float aFadeInTime, TexturePtr aFadeTexture, Color aColor) {
  transform().SetPosition(Vec3(0, 0, 0));
  GameObject::DontDestroyOnLoad(gameObject());
  _color = aColor.WithAlpha(0);
  _fadeTexture = std::move(aFadeTexture);
  float t = 0;

  while (t < aFadeOutTime) {
    t += Time::deltaTime();
    _color.a = std::clamp(t / aFadeOutTime, 0.0f, 1.0f);
    if (_cancel) {
      // Abandoned: the caller loads on its own and removes this fader.
      _cancel = false;
      co_return;
    }
    co_await EndOfFrame();
  }
  _color.a = 1;
  co_await EndOfFrame();

  Engine* engine = Engine::Current();
  engine->LoadScene(m_LevelName);
  // The load takes place at the start of the next frame; unused assets are released once it has.
  bool released = false;
  auto releaseUnusedOnceLoaded = [&] {
    if (released || engine->LoadPending()) return;
    Resources::UnloadUnusedAssets();
    released = true;
  };
  t = 0;

  while (t < aFadeInTime) {
    t += Time::deltaTime();
    _color.a = 1 - std::clamp(t / aFadeInTime, 0.0f, 1.0f);
    co_await EndOfFrame();
    releaseUnusedOnceLoaded();
  }
  _color.a = 0;
  co_await EndOfFrame();
  releaseUnusedOnceLoaded();

  _fadeTexture.reset();
  GameObject::Destroy(gameObject());
}

void LevelLoadFade::OnGUI() {
  if (_fadeTexture) GUI::DrawTexture(_rect, _fadeTexture, _color, kFadeDepth);
}

void LevelLoadFade::OnDestroy() {
  if (m_Instance.Get() == this) m_Instance = nullptr;
}

void LevelLoadFade::OnApplicationQuit() {
  m_Instance = nullptr;
}

}  // namespace kelpa
