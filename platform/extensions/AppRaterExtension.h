/*
 * Declares how the game asks for a store rating, with a desktop version that counts in memory. The
 * caller sets thresholds and texts, reports launches and significant events, and asks
 * conditionsMet() before showing the dialog. Here the reporting calls only raise counts, so the
 * prompt is a separate step for the caller. Outcomes go to the callback given to onOutcome().
 */
#pragma once
#include <functional>
#include <string>

namespace fry::ext {

// The app-rater extension: counts launches and significant events and decides when to ask.
class AppRaterExtension {
 public:
  enum class Store { Amazon, GooglePlay, AppStore, Unknown };
  struct Texts {
    std::string title, message, rateLabel, laterLabel, neverLabel;
  };
  // The launch and event thresholds are minimums: reaching the number is enough.
  struct Thresholds {
    int launchesUntilPrompt = 2;
    int significantEventsUntilPrompt = 1;
    int daysUntilPrompt = -1;
    int timeBeforeReminding = 1;
  };
  // What the player did with the dialog.
  enum class Outcome { Rated, Later, Declined, Displayed };

  virtual ~AppRaterExtension() = default;
  virtual bool isSupported() const = 0;
  virtual Store installedFrom() const = 0;
  virtual void setApplicationId(const std::string& id, bool ios) = 0;
  virtual void setAutoPrompt(bool on) = 0;
  virtual void findApplicationId() = 0;
  virtual void setThresholds(const Thresholds& t) = 0;
  virtual void setTexts(const Texts& t) = 0;
  virtual void applicationLaunched() = 0;
  virtual void significantEvent() = 0;
  virtual bool conditionsMet() const = 0;
  virtual bool hasInAppReview() const = 0;
  virtual void requestInAppReview() = 0;
  virtual void showRatingDialog() = 0;
  virtual void openStorePage() = 0;
  virtual void resetCounters() = 0;
  virtual void onOutcome(std::function<void(Outcome)> fn) = 0;
};

// Counts in memory, as the rating service of a device would; the dialog is only logged.
class DesktopAppRater : public AppRaterExtension {
 public:
  bool isSupported() const override { return true; }
  Store installedFrom() const override { return Store::Unknown; }
  // The platform flag is ignored; one id serves here.
  void setApplicationId(const std::string& id, bool) override { appId_ = id; }
  void setAutoPrompt(bool on) override { autoPrompt_ = on; }
  void findApplicationId() override {}
  void setThresholds(const Thresholds& t) override { thresholds_ = t; }
  void setTexts(const Texts& t) override { texts_ = t; }
  // Each call counts as one launch, so it belongs once in a run.
  void applicationLaunched() override { ++launches_; }
  void significantEvent() override { ++events_; }
  // Both counts must be reached, and a refusal overrules them. With the defaults, 2 launches and 0
  // events give false; 1 event more gives true.
  bool conditionsMet() const override {
    return !declined_ && launches_ >= thresholds_.launchesUntilPrompt &&
           events_ >= thresholds_.significantEventsUntilPrompt;
  }
  bool hasInAppReview() const override { return false; }
  void requestInAppReview() override {}
  void showRatingDialog() override;
  void openStorePage() override {}
  // The refusal is forgotten with the counts, but shown_ stays, so dialogsShown() still covers
  // prompts from before the reset.
  void resetCounters() override { launches_ = events_ = 0, declined_ = false; }
  // There is room for one callback; a later call replaces the earlier one.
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
