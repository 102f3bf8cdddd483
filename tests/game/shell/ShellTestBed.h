#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameSymbols.h"
#include "game/ads/AdId.h"
#include "game/ads/AdMobAsV3.h"
#include "game/ads/ChartboostAs.h"
#include "game/ads/RateBoxExample.h"
#include "game/config/Settings.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/promo/KorVant.h"
#include "game/shell/BootUp.h"
#include "game/shell/ConsentBridge.h"
#include "game/shell/CursorApp.h"
#include "game/shell/GameData.h"
#include "game/shell/LeaveUi.h"
#include "game/shell/MainApp.h"
#include "game/shell/PrivacyConsent.h"
#include "game/shell/ShellSound.h"
#include "game/shell/StartGame.h"
#include "game/shell/sound/SoundCtrl.h"
#include "platform/extensions/DesktopExtensions.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Device.h"
#include "runtime/base/Log.h"
#include "runtime/store/Stores.h"
#include "tests/game/privacy/FakeHttp.h"

namespace frybloom::shell_test {

// Loads the real assets once per process; the app's stores go to a fresh folder.
inline void loadRealAssetsOnce() {
  static bool loaded = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fry-shell-XXXXXX").string();
    if (char* dir = mkdtemp(pattern.data())) setenv("FRYBLOOM_DATA_DIR", dir, 0);
    fry::loadAssets(FRY_SOURCE_ASSETS);
    return true;
  }();
  (void)loaded;
}

// What the root asked of sound, in order: "play", "stop", "stopAll".
struct SoundCalls {
  std::vector<std::string> calls;
  int count(const std::string& what) const {
    int n = 0;
    for (const auto& c : calls) n += c == what;
    return n;
  }
};

// A fresh run of the game on a manual clock at 30 frames a second: fresh singletons, desktop
// extensions, sound calls recorded, and the real consent controller on a device folder of its own
// with the web faked (offline unless a test answers through `http`). A test that stands in for
// the consent forms itself takes the in-memory double instead (`Consent::Double`).
class ShellTest : public ::testing::Test {
 protected:
  enum class Consent { Real, Double };
  explicit ShellTest(Consent kind = Consent::Real) {
    loadRealAssetsOnce();
    resetProcessState();
    std::string pattern = (std::filesystem::temp_directory_path() / "fry-shell-device-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) folder = made;
    stores = std::make_unique<fry::store::Stores>(folder);
    if (kind == Consent::Double) {
      consent = std::make_shared<MemoryConsent>();
      setConsentBridge(consent);
    } else {
      setConsentBridge(std::make_shared<PrivacyConsent>());
    }
    ShellSound::setHooks({[this] { sound.calls.push_back("play"); }, [this] { sound.calls.push_back("stop"); },
                          [this] { sound.calls.push_back("stopAll"); }});
    previousSink_ = fry::setLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  ~ShellTest() override {
    CursorApp::set_cursor(nullptr);
    root.reset();
    BootUp::resetForTests();
    PrivacyPolicy::resetForTests();
    setConsentBridge(nullptr);
    fry::setLogSink(previousSink_);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  static void resetProcessState() {
    BootUp::resetForTests();
    PrivacyPolicy::resetForTests();
    AdId::resetForTests();
    AdMobAsV3::resetForTests();
    KorVant::resetForTests();
    SoundCtrl::resetForTests();
    GameData::tweenObserver.destroy();
    fry::ext::resetExtensions();
    Settings::instance().reset();
    ShellSound::useDefaults();
  }

  fry::store::KeyValueStore& consentStore() { return stores->open("pubEU"); }

  // Consent already given on an earlier run.
  void consentGiven(int iba = 1) {
    const nlohmann::json answers{{"int_agree", 1}, {"int_iba", iba}, {"int_coppa", 0}, {"int_coppa_eu", 0}};
    if (consent) consent->values = answers;
    else ASSERT_TRUE(consentStore().put("level", answers));
  }

  // The consent controller's services for this run (used by start()).
  PrivacyServices privacyServices() {
    PrivacyServices s;
    if (online) s.httpGet = http.getter();
    s.consentStore = [this]() -> fry::store::KeyValueStore& { return consentStore(); };
    s.privateFolder = fry::store::Folder(folder);
    s.applicationId = "com.frybloom.test";
    s.runtimeVersion = "LNX 1,0,0";
    s.screenSize = [] { return std::pair<double, double>(1280, 768); };
    s.currentYear = [] { return 2026; };
    s.consentBase = "https://consent.test/";
    return s;
  }

  void start(bool simulateAds = false) {
    if (!PrivacyPolicy::exists()) PrivacyPolicy::configure(privacyServices());
    if (simulateAds) {
      // The simulated networks in place of the desktop's, keeping whatever else the test installed.
      const Settings& s = Settings::instance();
      auto sim = fry::ext::simulatedPorts({s.simulatedAdLoadMs(), s.simulatedAdFails(), s.simulatedAdLeavesApp()});
      frybloom::ports::installed().adverts = sim.adverts;
      frybloom::ports::installed().chartboost = sim.chartboost;
      fry::device().manufacturer = "Android (simulated)";
    }
    root = startGame(driver.runtime());
  }

  // Steps until the root shows frame `frame`; returns the frames stepped, or -1 past `limit`.
  int stepUntilFrame(int frame, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      driver.step();
      if (root->currentFrame() == frame) return i;
    }
    return -1;
  }

  // Consent given, then up to the start page, and a few frames for it to set up.
  void bootToStart(bool simulateAds = false) {
    consentGiven();
    start(simulateAds);
    ASSERT_GT(stepUntilFrame(2), 0);
    driver.step(4);
  }

  fry::Node* rootChild(const std::string& name) const { return root->getChildByName(name); }
  double nowMs() { return driver.runtime().now(); }
  bool logged(const std::string& needle) const {
    for (const auto& l : log)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }

  fry::HeadlessDriver driver{30};
  std::filesystem::path folder;
  std::unique_ptr<fry::store::Stores> stores;
  testing::FakeHttp http;
  bool online = false;
  std::shared_ptr<MemoryConsent> consent;  // only with Consent::Double
  std::shared_ptr<MainApp> root;
  SoundCalls sound;
  std::vector<std::string> log;

 private:
  fry::LogSink previousSink_;
};

}  // namespace frybloom::shell_test
