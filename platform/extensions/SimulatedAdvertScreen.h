#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"

namespace fry::ext {

// The full-screen stand-in of an advert (--simulate-ads): covers the stage and takes every touch; a close
// button in the top-right corner ends it; with `offerLeave` a second button leaves the app the way a tap
// on a real advert opens the store.
class SimulatedAdvertScreen : public Sprite {
 public:
  static constexpr const char* NAME = "simulatedAdvert";
  // `tags`: the request's tags in one line, shown in small text at the bottom ("" shows none).
  static std::shared_ptr<SimulatedAdvertScreen> create(const std::string& network, bool offerLeave,
                                                       const std::string& tags = "");

  std::function<void()> onClose;
  std::function<void()> onLeave;

  Node* closeButton() const { return close_.get(); }
  Node* leaveButton() const { return leave_.get(); }
  // Puts it on top of the stage.
  void showOnStage();
  void removeFromStage();

 private:
  void build(const std::string& network, bool offerLeave, const std::string& tags);
  std::shared_ptr<Sprite> close_, leave_;
};

}  // namespace fry::ext
