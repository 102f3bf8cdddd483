#pragma once
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Shape.h"

namespace frybloom {

// The start-up bridge: waits for the advertiser identifier, runs the consent flow, and tells the ad
// services when consent is known. One per process, a child of the root.
class BootUp : public fry::Sprite {
 public:
  static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
  static constexpr int STAGE_WIDTH = 1280;
  static constexpr int STAGE_HEIGHT = 768;
  // Start-up waits this long, at most, while no consent form is up for a player to answer;
  // then the protective answers stand in.
  static constexpr double CONSENT_STALL_SECONDS = 10;

  // Creates the singleton on the first call and returns it on every call.
  static std::shared_ptr<BootUp> init();
  // The singleton; throws "Call init method first" before init().
  static BootUp& instance();
  static bool exists();
  // A fresh process for tests: forgets the singleton.
  static void resetForTests();

  // Refused outside init(): throws "Instantiate with init() first".
  BootUp();

  bool isInit() const { return _isInit; }
  bool isIBA() const { return _IBA; }
  const std::optional<std::string>& advertiserId() const { return _advertiserId; }
  bool trackingEnabled() const { return _trackingEnabled; }
  bool isCoppa() const;
  bool isCoppaEU() const;
  std::string getContentRating() const;
  // Adds a new consent-settings button as the last child of `parent`.
  static void addConfigBtn(fry::Node& parent);

 private:
  void onAdvertiserId();
  void startConsent();
  void consentComplete();
  void consentDataLoaded();
  void watchConsent();
  void consentWaitStep();
  void giveUpWaiting();
  fry::Node* rootChild(const char* name) const;

  bool _isInit = false;
  bool _IBA = true;
  std::optional<std::string> _advertiserId;
  bool _trackingEnabled = false;
  bool _bootUpStarted = true;
  fry::Handle idListener_;
  fry::Handle frameWait_;
  fry::Handle consentWatch_;
  int stalledFrames_ = 0;
};

}  // namespace frybloom
