#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/extensions/PortNames.h"

namespace fry::ext {

class DesktopRatingDialog;

// The rating service of the desktop. It counts launches and significant events and remembers the player's
// answer in a store of its own (through the hook), so its rule holds across runs; its dialog is drawn on
// the stage in the parents' style. A "days" threshold of -1 means no waiting since the first launch; after
// "Not Now" (and after any prompt) the counts start again, so the next prompt waits its turn anew. "Rate" is
// remembered once the store page has opened. Made with make_shared (the ports hold it).
class DesktopAppRater : public AppRaterExtension, public std::enable_shared_from_this<DesktopAppRater> {
 public:
  // Where the counters live between runs; without it they last one run.
  struct CounterStore {
    std::function<nlohmann::json()> load;
    std::function<void(const nlohmann::json&)> save;
  };
  // Opens the game's store page, perhaps only after a grown-up's check: `opened` is told once, later or at
  // once, whether it did.
  using OpenLink = std::function<void(const std::string& url, std::function<void(bool opened)> opened)>;

  explicit DesktopAppRater(CounterStore store = {}, OpenLink openLink = {});
  ~DesktopAppRater() override;

  bool isSupported() const override { return true; }
  Store installedFrom() const override { return Store::Unknown; }
  void setApplicationId(const std::string& id, bool) override { appId_ = id; }
  void setAutoPrompt(bool on) override { autoPrompt_ = on; }
  void findApplicationId() override;
  void setThresholds(const Thresholds& t) override { thresholds_ = t; }
  void setTexts(const Texts& t) override { texts_ = t; }
  void applicationLaunched() override;
  void significantEvent() override;
  bool conditionsMet() const override;
  bool hasInAppReview() const override { return false; }
  void requestInAppReview() override {}
  void showRatingDialog() override;
  void openStorePage() override;
  void resetCounters() override;
  void onOutcome(std::function<void(Outcome)> fn) override { outcome_ = std::move(fn); }

  int launches() const { return launches_; }
  int events() const { return events_; }
  int dialogsShown() const { return shown_; }
  bool declined() const { return declined_; }
  bool rated() const { return rated_; }
  const Texts& texts() const { return texts_; }
  std::string storeLink() const;
  // The dialog while it is on the stage.
  DesktopRatingDialog* dialog() const { return dialog_.get(); }

 private:
  void load();
  void save() const;
  void answered(Outcome o);
  CounterStore store_;
  OpenLink openLink_;
  std::string appId_;
  bool autoPrompt_ = true;
  Thresholds thresholds_;
  Texts texts_;
  int launches_ = 0, events_ = 0, shown_ = 0;
  bool declined_ = false, rated_ = false;
  std::function<void(Outcome)> outcome_;
  std::shared_ptr<DesktopRatingDialog> dialog_;
};

}  // namespace fry::ext
