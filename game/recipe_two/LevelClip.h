#pragma once
#include <functional>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/tween/Tween.h"

namespace frybloom {

// The event a level clip sends when its part of the recipe is over (on itself, or bubbling from inside).
inline constexpr const char* OVER = "over";

// A level clip with an interactive sequence of its own: the level controller calls work() instead of
// playing it, and hears "over" when it is finished.
class Workable {
 public:
  virtual ~Workable() = default;
  virtual void work() = 0;
};

// A bowl that swaps ingredient pictures for mixture pictures when its mixer runs.
class MixingBowl : public fry::Clip {
 public:
  virtual void initHun1() {}
  virtual void initHun2() {}

 protected:
  // A child of the bowl; a missing one is an asset error naming the bowl and the child.
  fry::Node& child(const std::string& name) const;
  fry::Clip& childClip(const std::string& name) const;
  void hide(std::initializer_list<const char*> names) const;
};

// Helpers shared by the recipe-two clips.
namespace r2 {
fry::Node& childOf(const fry::Node& parent, const std::string& name);
fry::Clip& clipOf(const fry::Node& parent, const std::string& name);
void tween(fry::Node& target, double seconds, std::vector<std::pair<fry::Prop, double>> to,
           std::function<void()> done = {}, fry::Easing ease = nullptr, int repeat = 0, bool yoyo = false);
}  // namespace r2

}  // namespace frybloom
