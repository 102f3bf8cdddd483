#pragma once
#include <functional>
#include <string>

// What the game needs of the app-rater extension: a rating service that counts launches and significant
// events and decides when its conditions for asking are met.
namespace frybloom::ports {

class AppRaterExtension {
 public:
  enum class Store { Amazon, GooglePlay, AppStore, Unknown };
  struct Texts {
    std::string title, message, rateLabel, laterLabel, neverLabel;
  };
  struct Thresholds {
    int launchesUntilPrompt = 2;
    int significantEventsUntilPrompt = 1;
    int daysUntilPrompt = -1;
    int timeBeforeReminding = 1;
  };
  // What the player did with the dialog.
  enum class Outcome { Rated, Later, Declined, Displayed };

  virtual ~AppRaterExtension() = default;
  virtual bool isSupported() const = 0;                                 // false: every other call is a no-op
  virtual Store installedFrom() const = 0;                              // the store that installed the game
  virtual void setApplicationId(const std::string& id, bool ios) = 0;   // for the matching implementation
  virtual void setAutoPrompt(bool on) = 0;                              // off: only showRatingDialog asks
  virtual void findApplicationId() = 0;                                 // the service looks the id up itself
  virtual void setThresholds(const Thresholds& t) = 0;
  virtual void setTexts(const Texts& t) = 0;
  virtual void applicationLaunched() = 0;                               // counts one launch
  virtual void significantEvent() = 0;                                  // counts one event
  virtual bool conditionsMet() const = 0;                               // the thresholds are reached and not declined
  virtual bool hasInAppReview() const = 0;                              // the system's review sheet exists
  virtual void requestInAppReview() = 0;
  virtual void showRatingDialog() = 0;                                  // the service's own dialog, with the texts
  virtual void openStorePage() = 0;                                     // the game's page in its store
  virtual void resetCounters() = 0;                                     // launches, events and the answer forgotten
  virtual void onOutcome(std::function<void(Outcome)> fn) = 0;          // replaces the earlier handler
};

// No rating service on this device.
class NoAppRater : public AppRaterExtension {
 public:
  bool isSupported() const override { return false; }
  Store installedFrom() const override { return Store::Unknown; }
  void setApplicationId(const std::string&, bool) override {}
  void setAutoPrompt(bool) override {}
  void findApplicationId() override {}
  void setThresholds(const Thresholds&) override {}
  void setTexts(const Texts&) override {}
  void applicationLaunched() override {}
  void significantEvent() override {}
  bool conditionsMet() const override { return false; }
  bool hasInAppReview() const override { return false; }
  void requestInAppReview() override {}
  void showRatingDialog() override {}
  void openStorePage() override {}
  void resetCounters() override {}
  void onOutcome(std::function<void(Outcome)>) override {}
};

}  // namespace frybloom::ports
