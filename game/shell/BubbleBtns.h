#pragma once
#include <memory>

#include "runtime/display/Node.h"

namespace frybloom {

// The button effect: the button swells with an elastic bounce under the pointer and shrinks back when
// it leaves. Kept alive by the button's own listeners; ends for good when the button leaves the stage.
class BubbleBtns : public std::enable_shared_from_this<BubbleBtns> {
 public:
  static std::shared_ptr<BubbleBtns> attachTo(fry::Node& button);

  fry::Node* target() const { return target_.lock().get(); }
  double iscaleX = 1, iscaleY = 1;
  double maxScaleX = 1.1, maxScaleY = 1.1;

 private:
  explicit BubbleBtns(fry::Node& button) : target_(button.weak()) {}
  void attach();
  void tweenScale(double sx, double sy);
  void detach();

  std::weak_ptr<fry::Node> target_;
  fry::Handle waitStage_, removed_, over_, out_;
};

}  // namespace frybloom
