// Frybloom: wires the platform (window or headless clock), the services and the game together.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/Options.h"
#include "app/RunReport.h"
#include "app/ServicesProcess.h"
#include "game/Launch.h"
#include "game/shell/sound/SoundService.h"
#include "platform/sdl/audio/SdlAudioDevice.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/RecordingPlayer.h"
#include "runtime/audio/SoundLibrary.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Runtime.h"

using namespace frybloom;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kDefaultHeadlessSeconds = 600;  // a headless run always ends

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct RunState {
  std::shared_ptr<fry::Clip> root;
  app::RunReport report;
  bool reached = false;
};

std::string soundsFolder() {
  if (const char* env = std::getenv("FRYBLOOM_SOUNDS"); env && *env) return env;
  return std::string(FRY_GENERATED_ASSETS_DIR) + "/sounds";
}

std::string labelOf(const RunState& s) { return s.root ? s.root->currentLabel() : ""; }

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

int runHeadless(const app::Options& o, const GameOptions& g) {
  fry::HeadlessDriver driver;
  // No audio device: the recorder plays each sound for its length on the game clock, so ends arrive.
  fry::audio::SoundLibrary sounds;
  sounds.loadFolder(soundsFolder());
  fry::audio::RecordingPlayer player(sounds);
  player.setClock([&driver] { return driver.runtime().now(); });
  SoundService::instance().attach(&player);
  RunState s;
  s.root = launchGame(driver.runtime(), g);
  auto& rt = driver.runtime();
  double limitMs = (o.seconds ? *o.seconds : kDefaultHeadlessSeconds) * 1000;
  Clock::time_point started = Clock::now();
  while (rt.now() < limitMs - 1e-6 && !rt.app().exitRequested()) {
    Clock::time_point t = Clock::now();
    rt.tick(rt.frameMs());
    rt.render();
    s.report.frame(labelOf(s), rt.now(), msSince(t));
    if (!o.until.empty() && labelOf(s) == o.until) {
      s.reached = true;
      break;
    }
  }
  int rc = finish(o, s, rt.now(), started);
  SoundService::instance().attach(nullptr);
  return rc;
}

int runWindow(const app::Options& o, const GameOptions& g) {
  fry::Runtime rt;
  fry::SdlWindow window;
  if (!window.open("Frybloom", 1280, 768)) {
    std::fprintf(stderr, "frybloom: %s\n", window.error().c_str());
    return 1;
  }
  fry::audio::SoundLibrary sounds;
  sounds.loadFolder(soundsFolder());
  fry::audio::Mixer mixer(sounds);
  fry::sdl::SdlAudioDevice audio(mixer);
  audio.open();
  SoundService::instance().attach(&mixer);
  RunState s;
  s.root = launchGame(rt, g);
  Clock::time_point started = Clock::now();
  window.run(rt, [&] {
    s.report.frame(labelOf(s), rt.now(), 0);
    if (!o.until.empty() && labelOf(s) == o.until) return s.reached = true;
    return o.seconds && rt.now() >= *o.seconds * 1000;
  });
  int rc = finish(o, s, rt.now(), started);
  SoundService::instance().attach(nullptr);
  return rc;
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
    return 0;
  }
  app::ServicesProcess services;
  if (o.withServices) {
    std::string error;
    if (!services.start(FRY_SERVICES_BIN, error)) {
      std::fprintf(stderr, "frybloom: %s\n", error.c_str());
      return 1;
    }
    setenv("FRYBLOOM_CONSENT_BASE", services.baseAddress().c_str(), 1);
    setenv("FRYBLOOM_PROMOTION_BASE", services.baseAddress().c_str(), 1);
  }
  GameOptions g;
  g.simulateAds = o.simulateAds;
  g.headless = o.headless;
  g.settings = o.settings;
  try {
    return o.headless ? runHeadless(o, g) : runWindow(o, g);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frybloom: %s\n", e.what());
    return 1;
  }
}
