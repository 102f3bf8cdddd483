/*
 * Counts launches and events, asks for a rating through a dialog and remembers the answer. The
 * constructor loads the stored state, and each later change to it is saved at once.
 * showRatingDialog() restarts the counts; the player's choice comes back through answered(), which
 * for Rated goes on to openStorePage().
 */
#include "platform/extensions/DesktopAppRater.h"

#include "platform/extensions/DesktopRatingDialog.h"
#include "runtime/base/Device.h"
#include "runtime/base/Log.h"

namespace fry::ext {
namespace {

// A missing key or a value that is not an integer reads as 0, and a negative count is raised to 0:
// 5 stays 5, -3 and the text "5" both give 0.
int intOf(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? std::max(0, it->get<int>()) : 0;
}
bool boolOf(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

DesktopAppRater::DesktopAppRater(CounterStore store, OpenLink openLink)
    : store_(std::move(store)), openLink_(std::move(openLink)) {
  load();
}

DesktopAppRater::~DesktopAppRater() {
  // The dialog's callback holds a plain this, so the dialog must not stay on the stage once the
  // rater is gone.
  if (dialog_) dialog_->removeFromStage();
}

void DesktopAppRater::load() {
  if (!store_.load) return;
  nlohmann::json j = store_.load();
  if (!j.is_object()) return;
  launches_ = intOf(j, "launches");
  events_ = intOf(j, "events");
  shown_ = intOf(j, "prompts");
  declined_ = boolOf(j, "declined");
  rated_ = boolOf(j, "rated");
}

void DesktopAppRater::save() const {
  if (store_.save)
    store_.save({{"launches", launches_}, {"events", events_}, {"prompts", shown_}, {"declined", declined_},
                 {"rated", rated_}});
}

void DesktopAppRater::findApplicationId() {
  if (appId_.empty()) appId_ = device().applicationId;
}

void DesktopAppRater::applicationLaunched() {
  ++launches_;
  save();
}

void DesktopAppRater::significantEvent() {
  ++events_;
  save();
}

bool DesktopAppRater::conditionsMet() const {
  return !declined_ && !rated_ && launches_ >= thresholds_.launchesUntilPrompt &&
         events_ >= thresholds_.significantEventsUntilPrompt;
}

void DesktopAppRater::showRatingDialog() {
  if (dialog_) return;
  ++shown_;
  // Restarted and saved before any answer, so a run that ends with the dialog still open also
  // begins the wait anew.
  launches_ = events_ = 0;
  save();
  debugLog("[AppRater] rating dialog: " + texts_.title + " / " + texts_.message);
  dialog_ = DesktopRatingDialog::create(texts_, [this](Outcome o) { answered(o); });
  dialog_->showOnStage();
  if (outcome_) outcome_(Outcome::Displayed);
}

void DesktopAppRater::answered(Outcome o) {
  // This runs inside a click handler of the dialog itself: keep holds the dialog until the
  // function returns, while dialog_ is already empty when outcome_ is told and a new dialog could
  // be shown.
  auto keep = dialog_;
  if (dialog_) dialog_->removeFromStage();
  dialog_.reset();
  if (o == Outcome::Declined) declined_ = true;
  save();
  if (o == Outcome::Rated) openStorePage();
  if (outcome_) outcome_(o);
}

std::string DesktopAppRater::storeLink() const { return "market://details?id=" + appId_; }

void DesktopAppRater::openStorePage() {
  std::string url = storeLink();
  if (!openLink_) return debugLog("[AppRater] store page " + url + " not opened here");
  // Rated only once the page opened: a parent who said no at the check is asked again another time.
  openLink_(url, [me = weak_from_this(), url](bool opened) {
    debugLog("[AppRater] store page " + url + (opened ? " opened" : " not opened"));
    auto rater = me.lock();  // the ports hold the rater; one gone meanwhile has nothing to remember
    if (!rater || !opened || rater->rated_) return;
    rater->rated_ = true;
    rater->save();
  });
}

void DesktopAppRater::resetCounters() {
  launches_ = events_ = 0;
  declined_ = rated_ = false;
  save();
}

}  // namespace fry::ext
