#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/Geometry.h"
#include "runtime/display/Clip.h"
#include "runtime/events/Event.h"

namespace frybloom {

// What every step scene of recipe one shares: parts found by their editor names, the pointing arrow, arming
// an item, carrying it with the pointer and dropping it where its box meets the target's, named clip events
// heard on the scene, and the next button that slides in and out. Positions are in the scene's own space.
class StepScene : public fry::Clip {
 public:
  static constexpr double ENTRANCE_SECONDS = 0.5;

  void onBuilt() final;
  // Whether `item` waits for its tap or press right now.
  bool isArmed(const fry::Node& item) const;
  // The target of the drop test while an item is carried, else nullptr.
  fry::Node* dropTarget() const { return dropTarget_; }

 protected:
  // Runs once, when the scene is on the stage.
  virtual void setUp() = 0;

  // Editor parts; a missing part is an asset error that names the scene and the part.
  fry::Node& part(const std::string& name) const;
  fry::Clip& clip(const std::string& name) const;
  fry::Clip& arrow() const { return clip("arrow_mc"); }
  fry::Clip& cursorClip() const { return clip("cursor_mc"); }
  fry::Node& nextButton() const { return part("next_mc"); }

  // The arrow: hidden and deaf to the pointer during the entrance, then at its editor place or moved on.
  void hideArrowForEntrance();
  void showArrowAtStart();
  void setArrow(double x, double y, std::optional<bool> visible = std::nullopt);
  void hideArrow();

  // Entrance and exit slides: 0.5 s, exponential ease-out.
  void slideX(fry::Node& n, double x, double delay = 0, std::function<void()> done = {});
  void slideTo(fry::Node& n, double x, double y, double delay = 0, std::function<void()> done = {});

  // The item shows as a button and waits for one tap (or press); it stops listening before `fn` runs.
  void arm(fry::Node& item, std::function<void()> fn, const char* trigger = fry::ev::CLICK);
  void disarm(fry::Node& item);

  // Pick-up: the item goes, `cursor_mc` shows `frame` and follows the pointer, the arrow points at the
  // target, and every press on the stage tests the carried box against the target's box; the first overlap
  // releases the item, hides the arrow and runs `onDrop`.
  void pickUp(fry::Node& item, int frame, fry::Node& target, fry::Point arrowAt, std::function<void()> onDrop);
  // Carrying without a drop test (the scene decides what ends it).
  void carry(int frame);
  void release();

  // Named clip events heard on the scene as they bubble up.
  void listenScene(const std::string& type, std::function<void()> fn);
  void stopSceneEvents();

  // The next button: parked at its start x at set-up; slides in when the step is done; on its tap it
  // stops listening, runs `onTap`, slides out and then runs `onGone`.
  void placeNext(double startX);
  void showNext(double shownX, double exitX, std::function<void()> onGone, std::function<void()> onTap = {});

  // Leaving: the root's next frame (no fade) or a scene change by label.
  void advanceRootFrame();
  void changeScene(const std::string& label);

  void playFrom1(fry::Clip& c);

 private:
  void onStage();
  void dropTest(fry::Event& e);
  void cleanUp();

  bool setUpDone_ = false;
  fry::Point arrowHome_;
  struct Armed {
    fry::Node* item;
    fry::ListenerId id;
  };
  std::vector<Armed> armed_;
  fry::Node* dropTarget_ = nullptr;
  fry::Node* pickedFrom_ = nullptr;
  std::function<void()> onDrop_;
  fry::ListenerId stagePress_ = 0;
  std::vector<fry::ListenerId> sceneEvents_;
};

}  // namespace frybloom
