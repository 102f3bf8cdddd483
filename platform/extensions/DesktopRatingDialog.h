#pragma once
#include <functional>
#include <memory>

#include "platform/extensions/PortNames.h"
#include "runtime/display/Shape.h"

namespace fry::ext {

// The desktop rating service's own dialog: a calm cream panel for a parent over a dimmed game, with the
// title, the message and three buttons (rate, later, never). It takes every touch while it is up.
class DesktopRatingDialog : public Sprite {
 public:
  static constexpr const char* NAME = "ratingDialog";
  using Answer = std::function<void(AppRaterExtension::Outcome)>;
  static std::shared_ptr<DesktopRatingDialog> create(const AppRaterExtension::Texts& texts, Answer answer);

  Node* rateButton() const { return rate_.get(); }
  Node* laterButton() const { return later_.get(); }
  Node* neverButton() const { return never_.get(); }
  void showOnStage();
  void removeFromStage();

 private:
  void build(const AppRaterExtension::Texts& texts);
  std::shared_ptr<Sprite> button(const char* name, const std::string& label, double cx, double cy, double w,
                                 double h, bool filled, AppRaterExtension::Outcome outcome);
  Answer answer_;
  std::shared_ptr<Sprite> rate_, later_, never_;
};

}  // namespace fry::ext
