#pragma once
#include <memory>
#include <string>

#include "runtime/display/Shape.h"

namespace fry {
class Runtime;
}

namespace frybloom {

class MainApp;

// What the player sees in place of a scene that could not be built or failed during play: the kitchen
// wall, an empty plate and a big green home button that goes back to the start page. The game never
// ends on such a fault; the fault is logged ("[Scene] ...").
class SceneFallback : public fry::Sprite {
 public:
  static constexpr const char* NAME = "sceneFallback";
  static std::shared_ptr<SceneFallback> create(double width, double height);
  fry::Node* homeButton() const { return home_.get(); }

 private:
  void draw(double width, double height);
  std::shared_ptr<fry::Sprite> home_;
  fry::Handle homeTap_;
};

// The policy while the game runs: an exception that escapes a callback during play is logged, and the
// scene it came from is replaced by the fallback. The program's start installs it; tests that want
// exceptions to fail them leave it out.
void keepPlayingAfterSceneFaults(fry::Runtime& runtime, MainApp& root);

}  // namespace frybloom
