#pragma once
#include <memory>
#include <vector>

#include "runtime/base/Geometry.h"
#include "runtime/events/EventDispatcher.h"

namespace fry {
class Clip;
class Node;
class Sprite;
class Stage;
}  // namespace fry

namespace frybloom {

// Watches a pressed pointer pass over the numbered markers "m1", "m2", … of a target clip in order and
// then sends FruitCutEvent::FRUIT_IS_CUTTED on the target, once. The count survives a release and starts
// again whenever the pointer leaves the target; markers passed out of order are ignored. A stroke starts
// with a press on the target's child "clickCircle" when it has one, else with a press anywhere. The
// stroke leaves a blurred yellow trail on top of the stage.
//
// Held by the scene (create() it, keep the pointer); dropping it disarms it.
class FruitCutControl : public std::enable_shared_from_this<FruitCutControl> {
 public:
  static constexpr double TRAIL_WIDTH = 30;              // a stroke started anywhere
  static constexpr double TRAIL_WIDTH_FROM_CIRCLE = 1;   // a stroke started on the start circle
  static constexpr unsigned TRAIL_COLOR = 0xFFFF00;
  static constexpr double TRAIL_BLUR = 3;

  static std::shared_ptr<FruitCutControl> create();
  FruitCutControl(const FruitCutControl&) = delete;
  FruitCutControl& operator=(const FruitCutControl&) = delete;
  ~FruitCutControl();

  // Arms the detector on `fruit` (shown) for `contactNum` markers. A press already under way does not
  // count; the next one does. (`register` in the game's design; the word is taken in C++.)
  void registerFruit(fry::Clip& fruit, fry::Stage& stage, int contactNum = 3);
  // Disarms: the trail goes, every listener goes, a start circle is hidden and stopped. Called by the
  // detector itself right after it signals.
  void stopTest();

  // Starts a stroke at the pointer now, as a press would (for a press that was handled before the
  // detector was armed). Ignored when the target has a start circle: those strokes begin on the circle.
  void beginStrokeAtPointer();

  bool armed() const { return armed_; }
  bool is_mouseDown() const { return is_mouseDown_; }
  int contactId() const { return contactId_; }
  int contactNum() const { return contactNum_; }
  double lineThickness() const { return lineThickness_; }
  // The trail layer while armed (nullptr once disarmed: it is taken off the stage).
  const fry::Sprite* drawSp() const { return drawSp_.get(); }

 private:
  FruitCutControl() = default;
  void startStroke(fry::Point at, double width);
  void onMove(double x, double y);
  void onRelease();
  void onOver(fry::Node* target);
  fry::Node* markerOf(fry::Node* n) const;

  std::weak_ptr<fry::Node> fruit_;
  std::weak_ptr<fry::Node> stage_;
  std::weak_ptr<fry::Node> clickCircle_;
  std::shared_ptr<fry::Sprite> drawSp_;
  bool armed_ = false;
  bool is_mouseDown_ = false;
  int contactNum_ = 3;
  int contactId_ = 1;
  double sx_ = 0, sy_ = 0;
  double lineThickness_ = TRAIL_WIDTH;
  std::vector<fry::Handle> listening_;
  fry::Handle moveListener_;
  bool pressUnderway_ = false;
};

}  // namespace frybloom
