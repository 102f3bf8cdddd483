// Frybloom: wires the platform (window or headless clock), the services and the game together.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AdTestHooks.h"
#include "app/Options.h"
#include "app/RunReport.h"
#include "app/ServicesProcess.h"
#include "game/config/Settings.h"
#include "game/localization/TextFieldLocField.h"
#include "game/privacy/PrintConsent.h"
#include "game/promo/KorVant.h"
#include "game/shell/AppStores.h"
#include "game/shell/LinkOpener.h"
#include "game/shell/MainApp.h"
#include "game/shell/SceneFallback.h"
#include "game/shell/StartGame.h"
#include "game/shell/sound/SoundService.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Monkey.h"
#include "game/autoplay/SceneNames.h"
#include "platform/extensions/DesktopExtensions.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/WallClockWhileWaiting.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/audio/SdlAudioDevice.h"
#include "runtime/base/Device.h"
#include "runtime/assets/Library.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/RecordingPlayer.h"
#include "runtime/audio/SoundPlayer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/base/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/net/ExternalLinks.h"
#include "runtime/net/HttpTypes.h"
#include "runtime/store/Stores.h"
#include "runtime/store/AppFolders.h"
#include "runtime/time/Runtime.h"

using namespace frybloom;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kDefaultHeadlessSeconds = 600;  // a headless run always ends
constexpr double kDefaultAutoplaySeconds = 1800;  // both recipes, with adverts, fit well inside

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct RunState {
  std::shared_ptr<fry::Clip> root;
  app::RunReport report;
  bool reached = false;
};

// The game's sounds; a file that cannot be read is said once and left out.
void loadSounds(fry::audio::SoundLibrary& sounds) {
  const char* env = std::getenv("FRYBLOOM_SOUNDS");
  std::string folder = env && *env ? env : std::string(FRY_GENERATED_ASSETS_DIR) + "/sounds";
  for (const auto& problem : sounds.loadFolder(folder)) fry::debugLog("[Sound] " + problem);
}

// Every store or web page leaves through the link opener (the parents' gate first, as LINK_GATE says). It
// opens the browser in a window; a headless run only writes the address down.
void installLinkOpener(const app::Options& o) {
  fry::net::LinkLog log = [](std::string_view line) { fry::debugLog("[Links] " + std::string(line)); };
  fry::net::LinkLauncher launcher = [](const std::vector<std::string>& argv) {
    bool started = fry::net::spawnDetached(argv);
    if (started) fry::debugLog("[Links] opening " + (argv.size() > 1 ? argv[1] : std::string()) + " in the browser");
    return started;
  };
  if (o.headless)
    launcher = [](const std::vector<std::string>& argv) {
      fry::debugLog("[Links] would open " + (argv.size() > 1 ? argv[1] : std::string()));
      return true;
    };
  LinkOpener::install([links = fry::net::ExternalLinks(launcher, log)](const std::string& url) { return links.open(url); },
                      LinkOpener::gateFrom(Settings::instance().get("LINK_GATE")));
}

// The stand-ins' links to the program: the rater's counters in the app's stores, its store page through
// the link opener.
fry::ext::DesktopHooks desktopHooks() {
  fry::ext::DesktopHooks h;
  h.raterStore.load = [] { return appStores().open("appRater").get("counters").value_or(nlohmann::json()); };
  // A store that cannot be written says so itself, once.
  h.raterStore.save = [](const nlohmann::json& j) { (void)appStores().open("appRater").put("counters", j); };
  h.openLink = [](const std::string& url, std::function<void(bool)> opened) { LinkOpener::open(url, std::move(opened)); };
  return h;
}

// The one place that builds the native extensions and hands them to the game (game/ports).
void installExtensions(const app::Options& o) {
  installLinkOpener(o);
  if (!o.simulateAds) return fry::ext::installDesktop(desktopHooks());
  Settings& s = Settings::instance();
  auto hooks = s.simulatedAdHooks();
  // The rewarded hook needs a rewarded unit; the service's published test unit stands in when none is set.
  if (std::find(hooks.begin(), hooks.end(), "rewarded") != hooks.end() && s.adUnitAndroidRewarded().empty())
    s.set("ADMOB_ANDROID_REWARDED", "ca-app-pub-3940256099942544/5224354917");
  fry::ext::SimulatedAdSettings sim;
  sim.loadMs = s.simulatedAdLoadMs();
  sim.fail = s.simulatedAdFails();
  sim.leaveApp = s.simulatedAdLeavesApp();
  auto format = [&s](const char* name) {
    Settings::SimulatedFormatChoice c = s.simulatedFormat(name);
    fry::ext::SimulatedFormat f;
    f.loadMs = c.loadMs;
    f.leaveApp = c.leaveApp;
    if (c.outcome == "fill") f.outcome = fry::ext::SimOutcome::Fill;
    if (c.outcome == "no-fill") f.outcome = fry::ext::SimOutcome::NoFill;
    if (c.outcome == "error") f.outcome = fry::ext::SimOutcome::NetworkError;
    if (c.outcome == "refuse") f.outcome = fry::ext::SimOutcome::Refused;
    return f;
  };
  sim.interstitial = format("INTERSTITIAL");
  sim.banner = format("BANNER");
  sim.rewarded = format("REWARDED");
  sim.secondNetwork = format("SECOND");
  fry::ext::installSimulated(sim, desktopHooks());
}

// Both ways of running start the game alike: the sound output, the assets, the extensions, the consent
// controller's services, then the root on the stage. The settings are final by now.
struct Launched {
  explicit Launched(fry::audio::SoundPlayer& player) { SoundService::instance().attach(&player); }
  ~Launched() { SoundService::instance().attach(nullptr); }
  Launched(const Launched&) = delete;
  Launched& operator=(const Launched&) = delete;
  std::shared_ptr<fry::Clip> start(fry::Runtime& rt, const app::Options& o) {
    fry::loadAssets(fry::assetsRoot());
    installExtensions(o);
    configureConsentController();
    frybloom::KorVant::configure(frybloom::desktopPromoServices());
    auto root = startGame(rt);
    keepPlayingAfterSceneFaults(rt, *root);
    return root;
  }
};

std::string labelOf(const RunState& s) { return s.root ? fry::autoplay::sceneNameOf(*s.root) : ""; }

std::unique_ptr<fry::autoplay::RunAgent> makeAgent(const app::Options& o, fry::Runtime& runtime) {
  if (o.monkeySeed) return std::make_unique<fry::autoplay::Monkey>(runtime, *o.monkeySeed);
  if (!o.autoplay) return nullptr;
  fry::autoplay::AutoplayOptions a;
  a.recipes = o.recipe == "both" ? std::vector<int>{1, 2} : std::vector<int>{o.recipe == "2" ? 2 : 1};
  a.storyboardDir = o.storyboard;
  fry::autoplay::readKnobs(a);
  return std::make_unique<fry::autoplay::Autoplay>(runtime, a);
}

// The player's end of the run: its summary on stderr and in the report, its files, its exit status.
int wrapUpAgent(fry::autoplay::RunAgent& agent, RunState& s, bool ranOut) {
  std::string error;
  bool wrote = agent.wrapUp(error);
  std::string summary = agent.summary();
  if (ranOut && !agent.finished() && agent.exitCodeAtTimeLimit()) summary += "\nfrybloom: the run ended at its time limit before the player was done";
  std::fprintf(stderr, "%s\n", summary.c_str());
  s.report.note("player", summary);
  if (!agent.files().empty()) s.report.note("files", agent.files());
  if (!wrote) {
    std::fprintf(stderr, "frybloom: %s\n", error.c_str());
    return 1;
  }
  if (agent.exitCode()) return agent.exitCode();
  return ranOut && !agent.finished() ? agent.exitCodeAtTimeLimit() : 0;
}

int finish(const app::Options& o, RunState& s, double gameMs, Clock::time_point started) {
  if (s.reached) s.report.reached(o.until);
  if (!o.report.empty() && !s.report.write(o.report, gameMs / 1000, msSince(started) / 1000)) {
    std::fprintf(stderr, "frybloom: cannot write the report %s\n", o.report.c_str());
    return 1;
  }
  if (!o.until.empty() && !s.reached) {
    std::fprintf(stderr, "frybloom: scene \"%s\" was not reached (last: \"%s\")\n", o.until.c_str(),
                 labelOf(s).c_str());
    return 3;
  }
  return 0;
}

constexpr int kLookOnFrames = 120;

int runHeadless(const app::Options& o) {
  fry::HeadlessDriver driver;
  // No audio device: the recorder plays each sound for its length on the game clock, so ends arrive.
  fry::audio::SoundLibrary sounds;
  loadSounds(sounds);
  fry::audio::RecordingPlayer player(sounds);
  player.setClock([&driver] { return driver.runtime().now(); });
  Launched game(player);
  RunState s;
  s.root = game.start(driver.runtime(), o);
  auto agent = makeAgent(o, driver.runtime());
  auto& rt = driver.runtime();
  double defaultSeconds = o.autoplay ? kDefaultAutoplaySeconds : kDefaultHeadlessSeconds;
  double limitMs = (o.seconds ? *o.seconds : defaultSeconds) * 1000;
  Clock::time_point started = Clock::now();
  fry::WallClockWhileWaiting network(fry::net::requestsInFlight);
  app::AdTestHooks adHooks(o.simulateAds ? Settings::instance().simulatedAdHooks() : std::vector<std::string>{});
  while (rt.now() < limitMs - 1e-6 && !rt.app().exitRequested()) {
    network.beforeFrame(rt.now());
    if (agent) agent->beforeFrame();
    Clock::time_point t = Clock::now();
    rt.tick(rt.frameMs());
    adHooks.afterFrame(s.root.get());
    rt.render();
    s.report.frame(labelOf(s), rt.now(), msSince(t));
    if (agent) agent->afterFrame();
    if (!o.until.empty() && labelOf(s) == o.until) {
      s.reached = true;
      // The last scene is still fading in: on for its picture (a few frames, no touches).
      for (int i = 0; agent && agent->wantsToLookOn() && i < kLookOnFrames; ++i) {
        rt.tick(rt.frameMs());
        rt.render();
        agent->afterFrame();
      }
      break;
    }
    if (agent && agent->finished()) break;
  }
  int played = agent ? wrapUpAgent(*agent, s, !s.reached && rt.now() >= limitMs - 1e-6) : 0;
  int rc = finish(o, s, rt.now(), started);
  return played ? played : rc;
}

int runWindow(const app::Options& o) {
  fry::Runtime rt;
  fry::SdlWindow window;
  if (!window.open("Frybloom", 1280, 768)) {
    std::fprintf(stderr, "frybloom: %s\n", window.error().c_str());
    return 1;
  }
  fry::audio::SoundLibrary sounds;
  loadSounds(sounds);
  fry::audio::Mixer mixer(sounds);
  fry::sdl::SdlAudioDevice audio(mixer);
  audio.open();
  Launched game(mixer);
  RunState s;
  s.root = game.start(rt, o);
  Clock::time_point started = Clock::now();
  window.onResize = [](int w, int h) {
    // Exact fit stretches across and down by different factors; text fitting wants that ratio.
    if (w > 0 && h > 0) TextFieldLocField::setStageToScreenRatio((w / 1280.0) / (h / 768.0));
  };
  fry::PictureStore::instance().queueWarmUp(fry::Library::instance().pictures());
  window.onIdle = [] { return fry::PictureStore::instance().warmOne(); };
  std::uint64_t reported = 0;
  app::AdTestHooks adHooks(o.simulateAds ? Settings::instance().simulatedAdHooks() : std::vector<std::string>{});
  window.run(rt, [&] {
    adHooks.afterFrame(s.root.get());
    if (rt.frameCount() == reported) return false;
    reported = rt.frameCount();
    s.report.frame(labelOf(s), rt.now(), window.lastFrameWorkMs());
    if (!o.until.empty() && labelOf(s) == o.until) return s.reached = true;
    return o.seconds && rt.now() >= *o.seconds * 1000;
  });
  return finish(o, s, rt.now(), started);
}

}  // namespace

int main(int argc, char** argv) {
  app::Options o;
  try {
    o = app::parseOptions(argc, argv);
  } catch (const app::UsageError& e) {
    std::fprintf(stderr, "frybloom: %s\n%s", e.what(), app::usageText());
    return 2;
  }
  if (o.help) {
    std::fputs(app::usageText(), stdout);
    std::fputs("settings (--set NAME=VALUE or FRYBLOOM_NAME in the environment):\n", stdout);
    for (const auto& e : Settings::entries())
      std::printf("  %-22s %s (default %s)\n", e.name.c_str(), e.description.c_str(), e.defaultValue.c_str());
    return 0;
  }
  if (o.printConsent) return printConsent(std::cout, fry::store::AppFolders::fromEnvironment().privateDir);
  // The run's own services come first: their addresses are settings.
  app::ServicesProcess services;
  if (o.withServices) {
    std::string error;
    if (!services.start(FRY_SERVICES_BIN, error)) {
      std::fprintf(stderr, "frybloom: %s\n", error.c_str());
      return 1;
    }
  }
  // The settings, once each, the later source winning: build defaults, the environment, the run's own
  // services, --set. Bad settings are bad input, like a bad flag.
  std::vector<std::string> bad = Settings::instance().loadEnvironment();
  if (o.withServices)
    for (const char* name : {"CONSENT_BASE", "PROMOTION_BASE"})
      if (auto err = Settings::instance().set(name, services.baseAddress())) bad.push_back(*err);
  if (auto err = applySettings(o.settings)) bad.push_back(*err);
  if (!bad.empty()) {
    for (const auto& b : bad) std::fprintf(stderr, "frybloom: %s\n", b.c_str());
    return 2;
  }
  if (!o.lang.empty()) fry::device().language = o.lang;
  try {
    return o.headless ? runHeadless(o) : runWindow(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frybloom: %s\n", e.what());
    return 1;
  }
}
