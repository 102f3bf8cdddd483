#pragma once
#include <memory>
#include <string>

#include "game/ports/SecondNetworkPort.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"

namespace frybloom {

class MainApp;

// Starts the second interstitial network after consent (only with interest-based adverts allowed),
// keeps an interstitial cached, hands the service to the root, and keeps the root's sound and its
// interstitial flag right around that network's adverts.
class ChartboostAs : public fry::EventDispatcher, public std::enable_shared_from_this<ChartboostAs> {
 public:
  static constexpr const char* INIT_READY = "INIT_READY";

  static std::shared_ptr<ChartboostAs> create(fry::Stage& stage, const std::string& androidAppId,
                                              const std::string& androidSignature, const std::string& iosAppId,
                                              const std::string& iosSignature, MainApp& root);
  ~ChartboostAs() override;

  // The service once "INIT_READY" has come, else nullptr.
  std::shared_ptr<ports::ChartboostPlugin> getChartboostInstance() const { return service_; }
  bool started() const { return started_; }
  // A later consent refused interest-based adverts: the network is off for the rest of the run.
  bool stopped() const { return stopped_; }

  void chartboostDismissedBck();
  void chartboostClosedBck();
  void chartboostClickedBck();
  void chartboostFailedBck(const std::string& location, const std::string& error);
  void chartboostDidCacheInterstitial();

 private:
  ChartboostAs() = default;
  void start();
  void laterConsent();
  void didInitialize();

  std::shared_ptr<ports::ChartboostPlugin> plugin_;
  std::shared_ptr<ports::ChartboostPlugin> service_;
  bool mute_ = false;
  bool started_ = false;
  bool stopped_ = false;
  std::string androidId_, androidSig_, iosId_, iosSig_;
  fry::Stage* stage_ = nullptr;
  std::weak_ptr<fry::Node> root_;
  fry::Handle consentListener_;
  fry::Handle activateListener_;
};

}  // namespace frybloom
