#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/kit/KitScene.h"
#include "runtime/base/Geometry.h"
#include "runtime/events/Event.h"

namespace frybloom {

// What starts an offer: a tap on the item, or the press itself.
enum class Trigger { Tap, Press };

// One item the player brings to a target: it waits as a button (the arrow at it when `arrow` is given);
// the trigger picks it up: it hides, `cursor_mc` shows `frame` and follows the pointer, the arrow goes to
// `dropArrow`; the first press whose carried box meets the target's box drops it: release, arrow hidden,
// `onDrop`. Presses that miss leave the item carried. An item that things are taken from (a tray) stays
// shown (`hideItem` false); `onPickUp` runs when it is taken.
struct Offer {
  kit::PartRef item;
  int frame;
  kit::PartRef target;
  fry::Point dropArrow;
  std::optional<fry::Point> arrow = {};
  Trigger trigger = Trigger::Tap;
  std::function<void()> onDrop;
  bool hideItem = true;
  std::function<void()> onPickUp = {};
};

// The next button's three places: parked at set-up, shown when the step is done, and where it leaves to;
// and how long it waits before it comes.
struct NextSlide {
  double startX, shownX, exitX;
  double delay = 0;
};

// What every step scene of recipe one shares: the pointing arrow, offers (arm, carry, drop test), the
// entrance with the arrow hidden until it ends, and the next button. Positions are in the scene's space.
class StepScene : public kit::KitScene {
 public:
  static constexpr double ENTRANCE_SECONDS = 0.5;
  static constexpr double ARROW_ABOVE = 110;

  // Whether `item` waits for its tap or press right now.
  bool isArmed(const fry::Node& item) const;
  // The target of the drop test while an item is carried, else nullptr.
  fry::Node* dropTarget() const { return dropTarget_; }

 protected:
  // Runs once, when the scene is on the stage.
  virtual void setUp() = 0;

  fry::Clip& arrow() const { return *arrow_; }
  fry::Clip& cursorClip() const { return *cursor_; }
  fry::Node& nextButton() const { return *next_; }

  // The entrance: the arrow hides and ignores the pointer, the rows slide in, then the arrow shows at its
  // editor place and `then` runs.
  void enter(std::span<const kit::Entrance> rows, std::function<void()> then);

  void setArrow(double x, double y, std::optional<bool> visible = std::nullopt);
  void setArrow(fry::Point p, std::optional<bool> visible = std::nullopt) { setArrow(p.x, p.y, visible); }
  void hideArrow();
  // The arrow over a part: its position summed up its groups to the scene, the tip 110 above it.
  void arrowOver(const std::string& path);

  void offer(Offer o);
  // The item shows as a button and waits for one tap (or press); it stops listening before `fn` runs.
  void arm(fry::Node& item, std::function<void()> fn, Trigger trigger = Trigger::Tap);
  void disarm(fry::Node& item);

  // Carrying without a drop test (the scene decides what ends it).
  void carry(int frame);
  void release();

  // The next button: parked at its start at set-up; slides in when the step is done; on its tap it stops
  // listening, runs `onTap`, slides out and then runs `onGone`.
  void placeNext(const NextSlide& n);
  void showNext(const NextSlide& n, std::function<void()> onGone, std::function<void()> onTap = {});

  // Leaving: the root's next frame (no fade) or a scene change by label.
  void advanceRootFrame();
  void changeScene(const std::string& label);
  void changeLevel(const std::string& label);

 private:
  void built() final;
  void onStage();
  void pickUp(const Offer& o);
  void dropTest(fry::Event& e);
  void cleanUp();

  kit::Part<fry::Clip> arrow_{*this, "arrow_mc"};
  kit::Part<fry::Clip> cursor_{*this, "cursor_mc"};
  kit::Part<fry::Node> next_{*this, "next_mc"};

  bool setUpDone_ = false;
  fry::Point arrowHome_;
  struct Armed {
    fry::Node* item;
    fry::Handle tap;
  };
  std::vector<Armed> armed_;
  fry::Node* dropTarget_ = nullptr;
  fry::Node* pickedFrom_ = nullptr;
  std::function<void()> onDrop_;
  fry::Handle stagePress_;
};

}  // namespace frybloom
