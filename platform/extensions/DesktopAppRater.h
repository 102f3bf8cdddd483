#pragma once
#include <functional>
#include <string>

#include "platform/extensions/PortNames.h"

namespace fry::ext {

// Counts in memory, as the rating service of a device would; the dialog is only logged.
class DesktopAppRater : public AppRaterExtension {
 public:
  bool isSupported() const override { return true; }
  Store installedFrom() const override { return Store::Unknown; }
  void setApplicationId(const std::string& id, bool) override { appId_ = id; }
  void setAutoPrompt(bool on) override { autoPrompt_ = on; }
  void findApplicationId() override {}
  void setThresholds(const Thresholds& t) override { thresholds_ = t; }
  void setTexts(const Texts& t) override { texts_ = t; }
  void applicationLaunched() override { ++launches_; }
  void significantEvent() override { ++events_; }
  bool conditionsMet() const override {
    return !declined_ && launches_ >= thresholds_.launchesUntilPrompt &&
           events_ >= thresholds_.significantEventsUntilPrompt;
  }
  bool hasInAppReview() const override { return false; }
  void requestInAppReview() override {}
  void showRatingDialog() override;
  void openStorePage() override {}
  void resetCounters() override { launches_ = events_ = 0, declined_ = false; }
  void onOutcome(std::function<void(Outcome)> fn) override { outcome_ = std::move(fn); }

  int launches() const { return launches_; }
  int events() const { return events_; }
  int dialogsShown() const { return shown_; }
  const Texts& texts() const { return texts_; }

 private:
  std::string appId_;
  bool autoPrompt_ = true;
  Thresholds thresholds_;
  Texts texts_;
  int launches_ = 0, events_ = 0, shown_ = 0;
  bool declined_ = false;
  std::function<void(Outcome)> outcome_;
};

}  // namespace fry::ext
