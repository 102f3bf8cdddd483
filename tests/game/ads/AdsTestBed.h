#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeAdverts.h"
#include "game/GameSymbols.h"
#include "game/ads/AdId.h"
#include "game/ads/AdMobAsV3.h"
#include "game/ports/Ports.h"
#include "game/shell/BootUp.h"
#include "game/shell/ConsentBridge.h"
#include "platform/extensions/DesktopExtensions.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Device.h"
#include "runtime/base/Log.h"

namespace frybloom::ads_test {

// The advertising controller alone on a manual clock at 30 frames a second: fake adverts answered by the
// test, consent answers in memory (given, no COPPA), the controller's events and log lines recorded.
class AdsTest : public ::testing::Test {
 protected:
  static constexpr const char* kEvents[] = {
      AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED, AdMobAsV3::FAILED_LOAD,
      AdMobAsV3::TIMER_ENDED,      AdMobAsV3::LEAVE_APPLICATION, AdMobAsV3::DESTROY_BANNER,
      AdMobAsV3::REWARDED_OPENED,  AdMobAsV3::REWARDED_STARTED, AdMobAsV3::REWARDED_REWARDED,
      AdMobAsV3::REWARDED_CLOSED};

  AdsTest() {
    loadAssetsOnce();
    freshProcess();
    fry::ext::resetExtensions();
    fry::device().manufacturer = "Android (test)";
    fry::device().screenHeightPx = 768;
    consent = std::make_shared<MemoryConsent>();
    consent->values = {{"int_agree", 1}, {"int_iba", 1}, {"int_coppa", 0}, {"int_coppa_eu", 0}};
    setConsentBridge(consent);
    ports::installed().adverts = adverts;
    previousSink_ = fry::setLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  ~AdsTest() override {
    ads.reset();
    BootUp::resetForTests();
    AdId::resetForTests();
    AdMobAsV3::resetForTests();
    setConsentBridge(nullptr);
    fry::ext::resetExtensions();
    fry::device() = fry::systemDeviceFacts();
    fry::setLogSink(previousSink_);
  }

  static void loadAssetsOnce() {
    static bool loaded = [] {
      fry::loadAssets(FRY_SOURCE_ASSETS);
      registerGameSymbols();
      return true;
    }();
    (void)loaded;
  }
  static void freshProcess() {
    BootUp::resetForTests();
    AdId::resetForTests();
    AdMobAsV3::resetForTests();
  }
  // Another run of the app on the same clock, with new fake adverts.
  void restart() {
    events.clear();
    ads.reset();
    freshProcess();
    adverts = std::make_shared<FakeAdverts>();
    ports::installed().adverts = adverts;
  }

  // Consent known (BootUp dispatched "CONSENT_ACQUIRE").
  void consentKnown() {
    BootUp::init();
    for (int i = 0; i < 10 && !BootUp::instance().isInit(); ++i) driver.step();
    ASSERT_TRUE(BootUp::instance().isInit());
  }

  // The controller as the root makes it (preload on), with consent already known, events recorded.
  void make(bool preload = true, const std::string& rewardedUnit = "") {
    consentKnown();
    ads = AdMobAsV3::create(driver.stage(), kBanner, kInterstitial, "", "", 1280, 768, false, false, preload, "",
                            rewardedUnit, "");
    record();
  }
  void record() {
    heard.clear();
    for (const char* type : kEvents)
      heard.push_back(ads->on(type, [this, type](fry::Event&) { events.emplace_back(type); }));
  }

  // Past the 7-s rule since the start of the app.
  void awake() { driver.stepMs(AdMobAsV3::ACTIVATE_TIME_DELAY + 100); }

  bool logged(const std::string& needle) const {
    for (const auto& l : log)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
  FakeInterstitial& inter() { return *adverts->interstitial; }

  static constexpr const char* kBanner = "ca-app-pub-1111111111111111/2222222222";
  static constexpr const char* kInterstitial = "ca-app-pub-1111111111111111/3333333333";

  fry::HeadlessDriver driver{30};
  std::shared_ptr<MemoryConsent> consent;
  std::shared_ptr<FakeAdverts> adverts = std::make_shared<FakeAdverts>();
  std::shared_ptr<AdMobAsV3> ads;
  std::vector<std::string> events;
  std::vector<fry::Handle> heard;
  std::vector<std::string> log;

 private:
  fry::LogSink previousSink_;
};

using Events = std::vector<std::string>;

}  // namespace frybloom::ads_test
