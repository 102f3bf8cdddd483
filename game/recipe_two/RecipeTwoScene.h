#pragma once
#include "game/shell/SceneChangedEvent.h"
#include <functional>
#include <memory>
#include <string>

#include "game/kit/KitScene.h"
#include "runtime/events/Event.h"
#include "runtime/tween/Tween.h"

namespace frybloom {

// What the eight scenes of recipe two share: the arrow `ar` placed once above a target, the shelf buttons
// dropping in, the next button `nextBt` sliding in and taking one click, and the bubbling scene change.
// Positions are in the scene's own space; tweens that name no easing ease out quadratically. Built on the
// scene kit: typed parts (kit::Part) bind when the scene is built.
class RecipeTwoScene : public kit::KitScene {
 public:
  static constexpr double ARROW_ABOVE = 80;      // showArrow: above the target's top
  static constexpr double ARROW2_ABOVE = 30;     // showArrow2: above the top ...
  static constexpr double ARROW2_LEFT = 30;      // ... and to the left
  static constexpr double DROP_HEIGHT = 800;
  static constexpr double DROP_STAGGER = 0.2;    // seconds per button number
  static constexpr double NEXT_FROM_RIGHT = 500;

  // A part that a scene may lack ("bt5" …).
  fry::Node* findPart(const std::string& name) const { return getChildByName(name); }

  // Whether the next button takes its click now.
  bool nextListening() const { return nextClick_.active(); }

 protected:
  void built() override;
  // The scene's own start, run by its first frame's script.
  virtual void startScene() = 0;

  // The arrow over `target`: (x, y) its registration point in this scene's space, h its height.
  void showArrow(fry::Node& target);   // at x, y − h/2 − 80
  void showArrow2(fry::Node& target);  // at x − 30, y − h/2 − 30 (while something is carried)
  void hideArrow();
  fry::Node& arrow() const { return *ar_; }

  // Every button "bt1" … "bt<upTo>" present is lifted 800 and drops back to its place, one after another.
  void dropInButtons(int upTo);
  // Shows `nextBt` 500 to the right of its place and slides it in; once it is in (nextIN) the first click
  // on it asks for `label`: a scene change, or the level change that ends a recipe.
  void slideInNext(const std::string& label, const char* change = SceneChangedEvent::SCENE_CHANGED);

  // The bubbling request for the next scene.
  void changeScene(const std::string& label, const char* change = SceneChangedEvent::SCENE_CHANGED);

  // A call `seconds` from now on the tween clock; it dies with the scene.
  void after(double seconds, std::function<void()> fn);
  // A tween owned by the scene (quadratic ease-out unless `ease` is given).
  void tweenTo(fry::Node& n, double seconds, std::vector<std::pair<fry::Prop, double>> to,
               std::function<void()> done = {}, fry::Easing ease = nullptr);
  // `target` shows as a button (the hand cursor) and waits for one press; it stops being a button and
  // listening before `fn` runs.
  void offer(fry::Node& target, std::function<void()> fn);
  // `n` and everything in it let presses through to what lies under them.
  static void deaf(fry::Node& n);

  fry::Point inScene(const fry::Node& n) const;  // a node's registration point in the scene's space

  std::unique_ptr<fry::TweenTimeline> timeLine;  // the latest timeline built

 private:
  kit::Part<fry::Node> ar_{*this, "ar"};
  void showDeafArrow();
  kit::Part<fry::Node> nextBt_{*this, "nextBt"};
  void nextIN(const std::string& label, const char* change);
  void onNext(const std::string& label, const char* change);
  fry::Handle nextClick_;
};

}  // namespace frybloom
