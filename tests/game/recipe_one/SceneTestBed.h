#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameSymbols.h"
#include "game/ads/AdMobAsV3.h"
#include "game/shell/CursorApp.h"
#include "game/shell/MainApp.h"
#include "game/shell/SceneChangedEvent.h"
#include "game/shell/ShellSound.h"
#include "game/shell/sound/SoundCtrl.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "game/shell/sound/SoundService.h"
#include "platform/extensions/DesktopExtensions.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/audio/RecordingPlayer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace frybloom::scene_test {

// The real root, built from the library but without its boot frame, so a test can put it straight on a
// scene's frame; the real assets; sound recorded on the app clock; 30 frames a second.
//
// With FRY_STORYBOARD=<folder> set, snap() writes a PNG of the stage for every state a test walks through.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    static bool loaded = [] {
      fry::loadAssets(FRY_SOURCE_ASSETS);
      return true;
    }();
    (void)loaded;
    registerGameSymbols();
    fry::ext::resetExtensions();
    AdMobAsV3::resetForTests();
    SoundCtrl::resetForTests();
    SoundPlayControl::resetForTests();
    player.setClock([this] { return driver.runtime().now(); });
    SoundService::instance().attach(&player);
    ShellSound::setHooks({[this] { music.push_back("play"); }, [this] { music.push_back("stop"); },
                          [this] { music.push_back("stopAll"); }});
    fry::ItemDef item;
    item.kind = fry::ItemDef::Kind::Symbol;
    item.ref = "MainApp";
    root = std::dynamic_pointer_cast<MainApp>(fry::Library::instance().createItem(item));
    driver.stage().addChild(root);
    sceneChanges = root->on(SceneChangedEvent::SCENE_CHANGED, [this](fry::Event& e) {
      if (auto* sc = dynamic_cast<SceneChangedEvent*>(&e)) requested.push_back(sc->label);
    });
  }
  ~SceneTest() override {
    CursorApp::set_cursor(nullptr);
    if (root && root->parent()) root->removeFromParent();
    root.reset();
    SoundPlayControl::resetForTests();
    SoundCtrl::resetForTests();
    SoundService::instance().attach(nullptr);
    ShellSound::useDefaults();
    AdMobAsV3::resetForTests();
    fry::ext::resetExtensions();
  }

  // Puts the root on a scene's frame, as a scene change does; the scene is built and set up at once.
  void show(const std::string& label) { root->gotoAndStop(label); }
  fry::Clip& scene() const {
    auto* s = dynamic_cast<fry::Clip*>(root->scene());
    if (!s) throw std::runtime_error("no scene on the root's frame");
    return *s;
  }
  template <class T>
  T& sceneAs() const {
    return dynamic_cast<T&>(scene());
  }
  fry::Node& part(const std::string& path) const {
    fry::Node* n = scene().findPath(path);
    if (!n) throw std::runtime_error("no part " + path);
    return *n;
  }
  fry::Clip& clip(const std::string& path) const { return dynamic_cast<fry::Clip&>(part(path)); }

  void runMs(double ms) { driver.stepMs(ms); }
  double nowMs() { return driver.runtime().now(); }
  fry::Point centre(const std::string& path) const { return fry::HeadlessDriver::centerOf(part(path)); }
  fry::Rect box(const std::string& path) const { return part(path).getBounds(nullptr); }
  void tapOn(const std::string& path) { driver.tap(centre(path)); }
  // A press (and its release) on the stage at a point: the finger moves there first.
  void pressAt(fry::Point p) { driver.tap(p); }
  fry::Point arrowPos() const { return {part("arrow_mc").x(), part("arrow_mc").y()}; }
  bool arrowShown() const { return part("arrow_mc").visible(); }
  fry::Node* carried() const { return CursorApp::cursor(); }
  int cursorFrame() const { return clip("cursor_mc").currentFrame(); }

  // Steps frames until `done` holds; fails the test past `limit` frames.
  template <class F>
  void stepUntil(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return;
      driver.step();
    }
    FAIL() << "condition not reached in " << limit << " frames";
  }

  // What happened to one sound, in order.
  std::vector<fry::audio::SoundEvent> soundEvents(const std::string& name) const {
    std::vector<fry::audio::SoundEvent> out;
    for (const auto& e : player.events())
      if (e.name == name) out.push_back(e);
    return out;
  }

  static bool fullyOnStage(const fry::Rect& r) {
    return !r.empty() && r.x >= 0 && r.y >= 0 && r.right() <= 1280 && r.bottom() <= 768;
  }
  static bool offStage(const fry::Rect& r) { return r.empty() || !r.intersects({0, 0, 1280, 768}); }

  void snap(const std::string& name) {
    const char* dir = std::getenv("FRY_STORYBOARD");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    driver.snapshot((std::filesystem::path(dir) / (name + ".png")).string());
  }

  fry::HeadlessDriver driver{30};
  // What plays besides the background music.
  std::vector<std::string> playing() const {
    std::vector<std::string> out;
    for (const auto& n : player.playingNames())
      if (n != "SOUND_BG") out.push_back(n);
    return out;
  }
  fry::audio::RecordingPlayer player{{{"SOUND_BG", 32000},
                                      {"goodsound", 1600},
                                      {"click", 80},
                                      {"jiaosound", 3000},
                                      {"didasound", 2000},
                                      {"timesound", 2000},
                                      {"oil", 4000},
                                      {"pensound", 450}}};
  std::shared_ptr<MainApp> root;
  std::vector<std::string> requested;  // labels of the scene changes asked for
  fry::Handle sceneChanges;
  std::vector<std::string> music;      // what the root asked of the music: play, stop, stopAll
};

}  // namespace frybloom::scene_test
