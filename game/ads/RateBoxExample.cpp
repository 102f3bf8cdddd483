/*
 * Wraps the rating extension so that callers need not ask whether the device has it. The
 * constructor settles this once in supported_, and the public calls that reach the extension do
 * nothing, or answer false, when it is unset. Configuration happens in the constructor alone,
 * apart from the automatic prompt, which can be switched later.
 */
#include "game/ads/RateBoxExample.h"

#include "game/ports/Ports.h"
#include "runtime/base/Log.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

RateBoxExample* RateBoxExample::ins = nullptr;

RateBoxExample::RateBoxExample(std::optional<std::string> applicationId, std::string title, std::string message,
                               std::string labelRate, std::string askMeLater, std::string neverAskAgain, int launches,
                               int significantEvents, int days, int remindingTime)
    : rater_(ports::installed().appRater) {
  using R = ports::AppRaterExtension;
  if (!rater_ || !rater_->isSupported()) {
    fry::debugLog("[RateBox] the rating service is not supported on this device");
    // Leaving here keeps the texts empty and ins unchanged.
    return;
  }
  supported_ = true;
  Title = std::move(title);
  Message = std::move(message);
  LabelRate = std::move(labelRate);
  AskMeLater = std::move(askMeLater);
  NeverAskAgain = std::move(neverAskAgain);
  R::Store store = rater_->installedFrom();
  // An unknown store is treated like the App Store; any other store passes false.
  bool ios = store == R::Store::AppStore || store == R::Store::Unknown;
  rater_->setApplicationId(applicationId.value_or(""), ios);
  rater_->setAutoPrompt(false);
  rater_->findApplicationId();
  rater_->setThresholds({launches, significantEvents, days, remindingTime});
  rater_->setTexts({Title, Message, LabelRate, AskMeLater, NeverAskAgain});
  // Each activation is reported as a launch, so returning from the background counts too.
  activate_ = fry::Runtime::current().app().on(fry::ev::ACTIVATE, [this](fry::Event&) { rater_->applicationLaunched(); });
  rater_->onOutcome([](R::Outcome o) {
    // Outcome's number picks the name, 0 giving "rate", so the list must keep the enum's order and
    // length.
    static const char* names[] = {"rate", "later", "declined", "dialog displayed"};
    fry::debugLog(std::string("[RateBox] ") + names[static_cast<int>(o)]);
  });
  ins = this;
}

RateBoxExample::~RateBoxExample() {
  // A newer box may have taken over ins, and destroying an older one must not clear it.
  if (ins == this) ins = nullptr;
}

// supported_ is tested first because rater_ may be null.
bool RateBoxExample::areRatingConditionsMet() const { return supported_ && rater_->conditionsMet(); }

void RateBoxExample::showRatingDialog() {
  if (!supported_) return;
  if (rater_->hasInAppReview()) rater_->requestInAppReview();
  else rater_->showRatingDialog();
}

void RateBoxExample::incrementEventCounter() {
  if (supported_) rater_->significantEvent();
}

void RateBoxExample::ratingToStore() {
  if (supported_) rater_->openStorePage();
}

void RateBoxExample::resetRateBox() {
  if (supported_) rater_->resetCounters();
}

void RateBoxExample::setAutoPrompt(bool on) {
  if (supported_) rater_->setAutoPrompt(on);
}

}  // namespace frybloom
