/*
 * Declares the rating prompt's interface, with default texts and thresholds that let it be built
 * without arguments. The box built last on a supporting device is reachable through ins, which
 * does not own it.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/ports/AppRaterPort.h"
#include "runtime/events/EventDispatcher.h"

namespace frybloom {

// Asks the player now and then to rate the game, through the app-rater extension.
class RateBoxExample {
 public:
  explicit RateBoxExample(std::optional<std::string> applicationId = std::nullopt, std::string title = "RATE US",
                          std::string message = "Rate and/or Comment this game if you like it!",
                          std::string labelRate = "Rate Now", std::string askMeLater = "Not Now",
                          std::string neverAskAgain = "Don't ask again", int launches = 2, int significantEvents = 1,
                          int days = -1, int remindingTime = 1);
  ~RateBoxExample();
  // Not copyable: the activation handler captures this, and the destructor compares ins with this
  // object's address.
  RateBoxExample(const RateBoxExample&) = delete;
  RateBoxExample& operator=(const RateBoxExample&) = delete;

  // Null until a supported box exists, so check it before use.
  static RateBoxExample* ins;

  bool areRatingConditionsMet() const;
  // Constant: no rating is looked up.
  bool didRateCurrentVersion() const { return false; }
  void showRatingDialog();
  void incrementEventCounter();
  void ratingToStore();
  void resetRateBox();
  void setAutoPrompt(bool on = true);
  void enableInlineStoreView() {}

  // Handed to the extension once, in the constructor; assigning them later does not call
  // setTexts() again.
  std::string Title, Message, LabelRate, AskMeLater, NeverAskAgain;
  bool supported() const { return supported_; }

 private:
  std::shared_ptr<ports::AppRaterExtension> rater_;
  bool supported_ = false;
  fry::Handle activate_;
};

}  // namespace frybloom
