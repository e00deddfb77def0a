#include "app/run_kelpa.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <thread>

#include "app/bot.h"
#include "app/demo.h"
#include "app/invariant_check.h"
#include "app/monkey.h"
#include "app/options.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/service_names.h"
#include "app/session.h"
#include "app/view_report.h"
#include "app/wave_chart.h"
#include "competition/surfers_manager.h"
#include "content/art/logos.h"
#include "content/art/sponsor_art.h"
#include "content/audio/wav_export.h"
#include "content/content_path.h"
#include "content/game_content.h"
#include "content/ride_film.h"
#include "content/ride_replays.h"
#include "content/ride_start.h"
#include "frame/global.h"
#include "frame/stored_keys.h"
#include "input/input_recorder.h"
#include "platform/audio/sdl_mixer_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input_events.h"
#include "platform/render/font_library.h"
#include "platform/render/render_factory.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/visibility.h"
#include "platform/services/game_services_pump.h"
#include "platform/services/links.h"
#include "platform/services/rewarded_ads.h"
#include "platform/services/sqlite_game_services.h"
#include "platform/services/system_language.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/localization.h"
#include "platform/video/desktop_files.h"
#include "platform/video/ffmpeg_video_recorder.h"
#include "sound/sound_manager.h"
#include "sound/video_manager.h"

namespace kelpa {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoDisplay = 3;  // no window, context or font: the log line says what to install or set
constexpr const char* kLaunchScene = "Launch";

// Ctrl-C or a kill ends the loop, so the game still gets OnApplicationQuit (and saves).
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int sig) {
  g_stopSignal = sig;
}

void Say(const std::string& line) {
  std::cerr << "kelpa: " << line << '\n';
}

// Lets go of every held button when a scene is replaced, so nothing stays pressed across loads.
class SceneChangeGuard : public EngineSystem {
 public:
  void OnSceneLoaded() override { InputDevices::ReleaseAll(); }
};

// Everything a run needs before the engine exists.
struct Plan {
  Options options;
  std::shared_ptr<GameContent> content = std::make_shared<GameContent>();
  std::vector<ScriptCommand> commands;
  bool scripted = false;
  std::string startScene;
  uint64_t seed = 0;
  std::optional<RideReplays::Start> keptRide;  // --replay of a kept ride: where it starts from
};

std::string SceneList() {
  std::string list;
  for (const std::string& name : Engine::SceneNames()) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "(none)" : list;
}

// --scene wins; without it the game starts where a player starts.
bool PickStartScene(const Options& o, std::string& scene) {
  if (!o.scene.empty()) {
    if (Engine::SceneExists(o.scene)) {
      scene = o.scene;
      return true;
    }
    Say("--scene: no scene named '" + o.scene + "' is registered. Registered scenes: " + SceneList());
    return false;
  }
  if (Engine::SceneExists(kLaunchScene)) {
    scene = kLaunchScene;
    return true;
  }
  Say(std::string("no start scene: \"") + kLaunchScene +
      "\" is not registered yet, so give one with --scene NAME. Registered scenes: " + SceneList());
  return false;
}

uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void UseHeadlessDrivers() {
  // Kept when already set, so a test may pick other SDL drivers on purpose.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Reads the command line and sets up what lives outside the engine: the SDL drivers, the data
// folder, the log, the language, the scenes, the script, the start scene and the random seed. Returns an exit
// status when the run ends here (--help, or an error already reported).
std::optional<int> Prepare(int argc, char** argv, const SceneRegistrar& registerScenes, Plan& plan) {
  Options& o = plan.options;
  std::string error;
  if (!ParseOptions(std::span<char* const>(argv + 1, argc > 0 ? argc - 1 : 0), o, error)) {
    Say(error);
    std::cerr << "Try 'kelpa --help' for the options.\n";
    return kExitUsage;
  }
  if (o.help) {
    std::cout << OptionsHelp();
    return kExitOk;
  }
  if (o.version) {
    std::cout << "kelpa " << KELPA_VERSION << '\n';
    return kExitOk;
  }
  if (o.demo) Demo::Prepare(o);

  if (o.headless) UseHeadlessDrivers();

  DataFolder::Set(o.dataDir);
  if (!DataFolder::Usable(&error)) {
    Say(error);
    return kExitUsage;
  }
  plan.content->audioCacheDir = DataFolder::Path() + "/cache";
  if (!o.exportAudio.empty()) {
    if (!ExportAudioClips(o.exportAudio, &error)) {
      Say(error);
      return kExitFailed;
    }
    std::cout << "kelpa: every clip written as WAV into " << o.exportAudio << '\n';
    return kExitOk;
  }
  if (!o.log.empty() && !Log::OpenFile(o.log)) {
    Say("--log: cannot write the log file " + o.log);
    return kExitUsage;
  }
  Localization::SetLanguage(o.lang.empty() ? SystemLanguage() : o.lang);
  Links::Load(ContentPath("data/links.json"));
  if (!o.record.empty() && o.noRender) {
    // Refused rather than ignored: a run asked for a video must not end as if it made one.
    Say("--record: a run with --no-render draws no frames, so there is nothing to record into " + o.record);
    return kExitUsage;
  }

  if (registerScenes && !registerScenes(plan.content, error)) {
    Say(error);
    return kExitUsage;
  }
  if (o.demo) {
    plan.commands = Demo::Commands();
    plan.scripted = true;
  } else if (!o.script.empty()) {
    if (!Script::Load(o.script, plan.commands, error)) {
      Say(error);
      return kExitUsage;
    }
    plan.scripted = true;
  }
  // A kept ride says where and from what it starts.
  RideReplays::Start rideStart;
  const bool keptRide = !o.replay.empty() && RideReplays::LoadStart(o.replay, &rideStart, &error);
  if (!error.empty()) {
    Say(error);
    return kExitUsage;
  }
  if (keptRide && o.scene.empty()) o.scene = rideStart.scene;
  if (o.surfer) {
    if (keptRide) {
      Say("--surfer: a kept ride is played as the surfer who rode it");
      return kExitUsage;
    }
    const auto roster = SurfersManager::ParseRoster(plan.content->rosterText(), &error);
    if (!roster || *o.surfer >= static_cast<int64_t>(roster->size())) {
      Say("--surfer: the roster has no entry " + std::to_string(*o.surfer));
      return kExitUsage;
    }
    RideReplays::RideAs(static_cast<int>(*o.surfer));
  }
  if (!PickStartScene(o, plan.startScene)) return kExitUsage;
  // The tour and the menus' rides have their own surfer: the slot's, the one picked.
  if (o.surfer && (o.mode == "tour" || !plan.content->spots().ForScene(plan.startScene))) {
    Say("--surfer: only a ride scene started with --scene, outside the tour, is surfed as a roster entry");
    return kExitUsage;
  }

  uint64_t seed = o.seed ? *o.seed : FreshSeed();
  if (keptRide) {
    seed = rideStart.random.seed;
    RideReplays::PlayFrom(rideStart);
    plan.keptRide = rideStart;
  }
  Random::Seed(seed);
  plan.seed = seed;
  if (!o.replay.empty() && !InputRecorder::LoadReplay(o.replay, plan.startScene, seed, &error)) {
    Say(error);
    return kExitUsage;
  }
  if (!o.seed && !keptRide)
    Log::Info("Random seed " + std::to_string(seed) + " (repeat the run with --seed)");
  return std::nullopt;
}

int GameModeNamed(const std::string& mode) {
  if (mode == "tour") return Global::GAMEMODE_TOUR;
  if (mode == "scoreattack") return Global::GAMEMODE_SCORE;
  if (mode == "recording") return Global::GAMEMODE_REC;
  return Global::GAMEMODE_FREE;  // the option table lets no other name through
}

// A recorded run with a length says how far it is, every 5 %, for the game that waits for its video.
void ReportVideoProgress(const Options& o) {
  static int reported = -1;
  if (o.record.empty() || !o.seconds || *o.seconds <= 0) return;
  const int percent =
      std::min(100, static_cast<int>(Time::realtimeSinceStartupAsDouble() / *o.seconds * 20) * 5);
  if (percent == reported) return;
  reported = percent;
  std::cout << "video progress " << percent << "%" << std::endl;
}

// Polls the background film of a ride once a frame, with the platform events.
class RideFilmPump : public EngineSystem {
 public:
  void PollEvents() override { RideFilm::Poll(); }
};

bool LimitReached(const Options& o) {
  if (o.frames && Time::frameCount() >= *o.frames) return true;
  return o.seconds && Time::realtimeSinceStartupAsDouble() + 1e-9 >= *o.seconds;
}

// Frames until the script quits or fails, a limit is reached, the game quits or a signal comes.
// The script acts between frames only.
int RunLoop(Engine& engine, std::unique_ptr<ScriptRunner> runner, const Options& o) {
  // A headless script run ends with its script unless --frames or --seconds says otherwise.
  const bool endWithScript = o.headless && !o.frames && !o.seconds;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  int status = kExitOk;
  while (!g_stopSignal && !engine.QuitRequested()) {
    if (runner) {
      const ScriptRunner::Status s = runner->Advance();
      if (s == ScriptRunner::Status::Failed) {
        Log::Error(runner->Error());
        status = kExitFailed;
        break;
      }
      if (s == ScriptRunner::Status::Quit) break;
      if (s == ScriptRunner::Status::Finished) {
        runner.reset();
        if (endWithScript) break;
      }
    }
    if (LimitReached(o)) {
      if (runner) Say("the run's limit stopped the script at line " + std::to_string(runner->CurrentLine()));
      break;
    }
    engine.RunFrame();
    if (runner) runner->FrameRan();
    ReportVideoProgress(o);
  }
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (g_stopSignal) {
    Say("stopped by signal " + std::to_string(g_stopSignal));
    status = 128 + g_stopSignal;
  }
  return status;
}

// The launch screen and the title show the maker's and the game's logos.
bool ShowsTheLogos(std::string_view scene) {
  auto is = [scene](std::string_view name) {
    return scene.size() == name.size() &&
           std::equal(scene.begin(), scene.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  return is("Launch") || is("Title");
}

}  // namespace

int RunKelpa(int argc, char** argv, const SceneRegistrar& registerScenes) {
  g_stopSignal = 0;
  Plan plan;
  if (std::optional<int> early = Prepare(argc, argv, registerScenes, plan)) return *early;
  const Options& o = plan.options;

  Engine engine;
  engine.SetVirtualClock(o.headless);
  // Work the first screens need, on threads of its own while the window and its graphics come up
  // (a third of a second and more): the sound in a window (the music made or read from the cache),
  // and the two logos when the run starts on a screen that shows them.
  std::unique_ptr<AudioBackend> audio = CreateAudioBackend(o.headless);
  // A recorded run keeps its music: the video has the sound a player hears.
  plan.content->silentMusic = std::string_view(audio->Name()) == "null" && o.record.empty();
  if (!o.headless) plan.content->PrepareAudio();
  // The scenes' builders keep the content until the program's end: whatever way this run ends,
  // the sound's thread is done first.
  struct AudioWait {
    GameContent& content;
    ~AudioWait() { content.WaitForPreparedAudio(); }
  } audioWait{*plan.content};
  std::jthread logos;
  if (!o.noRender && ShowsTheLogos(plan.startScene))
    logos = std::jthread([] {
      ProductLogoTexture();
      MakerLogoTexture();
    });
  std::string renderError;
  std::unique_ptr<Renderer> renderer = CreateRenderer(o.headless, o.noRender, &renderError);
  RendererConfig rendererConfig;
  if (o.size) {
    rendererConfig.width = o.size->width;
    rendererConfig.height = o.size->height;
  }
  if (!renderer || !renderer->Init(rendererConfig)) {
    Say(renderError.empty() ? "the game can't draw; the line above says why and what to install or set"
                            : renderError);
    return kExitNoDisplay;
  }
  if (!o.noRender) {
    std::string why;
    if (!FontLibrary::Available(&why)) {
      Say(why);
      return kExitNoDisplay;
    }
    SetUiSource(*renderer, UiDrawList::Collect);
  }
  SetEventHook(*renderer, InputDevices::HandleEvent, InputDevices::EndOfEvents);
  InputDevices::Init();

  // Visibility first: segments read it in their steps, headless or not, so rides match.
  VisibilitySystem visibility;
  engine.AddSystem(&visibility);
  engine.AddSystem(renderer.get());
  engine.AddSystem(audio.get());
  // On the virtual clock nobody waits, so the game waits for the encoder and keeps every frame.
  FfmpegVideoRecorder videoRecorder(*renderer, *audio, engine.VirtualClock());
  engine.AddSystem(&videoRecorder);
  VideoRecorder::SetInstance(&videoRecorder);
  DesktopFiles::SetHeadless(o.headless);
  SoundManager::SetBackend(audio.get());
  SceneChangeGuard sceneGuard;
  engine.AddSystem(&sceneGuard);
  InvariantCheck invariants;
  if (o.checkInvariants) engine.AddSystem(&invariants);
  std::optional<Monkey> monkey;
  if (o.monkey) {
    monkey.emplace(*o.monkey);
    engine.AddSystem(&*monkey);
  }
  Demo::ScreenEcho screenEcho(std::cout);
  if (o.demo) engine.AddSystem(&screenEcho);
  // The local game services for the run; their answers come with the next frame's events.
  GameServices::SetInstance(std::make_unique<SqliteGameServices>());
  RegisterServiceNames(GameServices::Instance());
  GameServices::Instance().SetProfileName(Stored::ProfileName.Get());
  // The rewarded adverts' stand-in: the game's own sponsor card.
  LocalRewardedAds::Config ads;
  ads.art = SponsorCardPicture;
  ads.taglineKey = "ad_tagline";
  RewardedAds::SetInstance(std::make_unique<LocalRewardedAds>(std::move(ads)));
  GameServicesPump servicesPump;
  engine.AddSystem(&servicesPump);
  RideFilmPump filmPump;
  engine.AddSystem(&filmPump);
  VideoManager::filmLastRide = [] { return RideFilm::FilmLastRide(); };
  VideoManager::lastRideFilmable = [] {
    return !RideReplays::LastWritten().empty() && RideFilm::state() != RideFilm::State::Making;
  };
  std::unique_ptr<WaveChart> chart;
  if (!o.waveChart.empty()) {
    chart = std::make_unique<WaveChart>(o.waveChart);
    engine.AddSystem(chart.get());
  }

  // After the renderer's visibility pass, so it sees each frame as drawn.
  ViewReport viewReport;
  if (o.viewReport) engine.AddSystem(&viewReport);

  Session session;
  session.bot = o.bot || o.botHuman;
  if (o.mirror) Global::mirror = true;
  // After the input devices: a finger on a button and the bot both act before the fixed steps.
  // The option table has already refused any other name.
  // --bot-air asks for the aerial style whatever --bot-style says.
  const BotAir air = RideBot::AirNamed(o.botAir).value_or(BotAir::Any);
  const BotStyle style =
      air != BotAir::Any ? BotStyle::Aerial : RideBot::StyleNamed(o.botStyle).value_or(BotStyle::Mixed);
  RideBot bot(session, plan.seed, style, o.botHuman, air);
  engine.AddSystem(&bot);
  // A ride scene started with --scene is played in free surf unless --mode says otherwise, so a
  // ride is followed by the next wave until the run's limit (the tour plays save slot 1); another
  // scene keeps the game's own starting mode (the tour) unless --mode names one, and with
  // --mode tour the tour's screens between heats also play save slot 1.
  std::string startError;
  bool startable = true;
  if (plan.content->spots().ForScene(plan.startScene) || o.mode == "tour") {
    startable = PrepareRideStart(*plan.content, GameModeNamed(o.mode), &startError);
  } else if (!o.mode.empty()) {
    Global::GameMode = GameModeNamed(o.mode);
  }
  std::unique_ptr<ScriptRunner> runner;
  if (plan.scripted) {
    ScriptRunner::Hooks hooks;
    hooks.screenshot = [&renderer](const std::string& path) { return renderer->Screenshot(path); };
    hooks.session = &session;
    if (o.demo) hooks.echo = &std::cout;
    runner = std::make_unique<ScriptRunner>(std::move(plan.commands), std::move(hooks));
  }

  int status = kExitUsage;
  if (startable) {
    if (!o.recordInput.empty()) InputRecorder::StartRecording(o.recordInput, plan.startScene, plan.seed);
    // Every ride is kept for a video after the fact, but rides played back from a file.
    RideReplays::SetKeeping(o.replay.empty());
    if (plan.keptRide) engine.Build([&] { RideReplays::MakeManagersOf(*plan.keptRide, *plan.content); });
    engine.LoadSceneNow(plan.startScene);
    std::string recordError;
    if (!o.record.empty() && !videoRecorder.Start(o.record, &recordError)) {
      Say("--record: " + recordError);
      status = kExitFailed;
    } else {
      status = RunLoop(engine, std::move(runner), o);
    }
  } else {
    Say(startError);  // and the run ends as any other, everything let go in order
  }

  engine.SendApplicationQuit();
  if (!o.record.empty() && videoRecorder.Busy()) {
    videoRecorder.Finish([&status, &o](bool ok, const std::string& detail) {
      if (ok) {
        Log::Info("--record: the run's video is " + detail);
      } else {
        Say("--record: " + o.record + " could not be finished: " + detail);
        status = kExitFailed;
      }
    });
  }
  // A recording of the game's own (recording mode) is finished as a ride's end would finish it.
  videoRecorder.WaitUntilFinished();
  // What a writer left for the next commit (a reserve board used up) must not be lost on quitting.
  Prefs::SaveIfChanged();
  if ((o.bot || o.botHuman) && !bot.Summary().empty()) Log::Info(bot.Summary());
  for (const std::string& line : viewReport.Lines()) Log::Info(line);
  if (InputRecorder::IsRecording() && !InputRecorder::StopRecording()) status = kExitFailed;
  RideReplays::Flush();
  RideReplays::SetKeeping(false);
  if (o.headless) RideFilm::WaitUntilDone();
  if (chart) {
    engine.RemoveSystem(chart.get());
    if (!chart->Write() && status == kExitOk) status = kExitFailed;
  }
  if (invariants.Broken() && status == kExitOk) status = kExitFailed;
  if (o.demo) Demo::Report(std::cout, status, bot, plan.content->spots());
  engine.DestroyAll();
  engine.RemoveSystem(&servicesPump);
  engine.RemoveSystem(&filmPump);
  VideoManager::filmLastRide = nullptr;
  VideoManager::lastRideFilmable = nullptr;
  GameServices::SetInstance(nullptr);
  RewardedAds::SetInstance(nullptr);
  SoundManager::SetBackend(nullptr);
  InputDevices::Shutdown();
  engine.RemoveSystem(&bot);
  engine.RemoveSystem(&viewReport);
  engine.RemoveSystem(&sceneGuard);
  engine.RemoveSystem(&invariants);
  if (monkey) {
    Log::Info("monkey: " + std::to_string(monkey->Taps()) + " taps");
    engine.RemoveSystem(&*monkey);
  }
  engine.RemoveSystem(&screenEcho);
  VideoRecorder::SetInstance(nullptr);
  engine.RemoveSystem(&videoRecorder);
  engine.RemoveSystem(audio.get());
  engine.RemoveSystem(renderer.get());
  engine.RemoveSystem(&visibility);
  Log::CloseFile();
  return status;
}

}  // namespace kelpa
