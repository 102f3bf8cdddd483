/*
 * Gives the recipe-two clips strict child lookup by name and a shared way to start tweens. An
 * unknown name throws in childOf, so callers get a reference and need no null check. MixingBowl's
 * lookups forward to these helpers with the bowl itself as parent.
 */
#include "game/recipe_two/LevelClip.h"

#include "runtime/base/AssetError.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

namespace r2 {

fry::Node& childOf(const fry::Node& parent, const std::string& name) {
  if (fry::Node* n = parent.getChildByName(name)) return *n;
  // A clip is reported by its symbol name, another kind of node by its own name.
  auto* c = dynamic_cast<const fry::Clip*>(&parent);
  throw fry::AssetError((c ? c->symbolName() : parent.name()) + " has no child named " + name);
}

fry::Clip& clipOf(const fry::Node& parent, const std::string& name) {
  // A missing child already throws inside childOf, so the error below means a child that exists
  // but is not a Clip.
  if (auto* c = dynamic_cast<fry::Clip*>(&childOf(parent, name))) return *c;
  throw fry::AssetError(parent.name() + "." + name + " is not a clip");
}

// Tweens of recipe two ease out quadratically unless they name another easing.
void tween(fry::Node& target, double seconds, std::vector<std::pair<fry::Prop, double>> to, std::function<void()> done,
           fry::Easing ease, int repeat, bool yoyo) {
  fry::Runtime::current().tweens().to(target.self(), seconds,
                                      {.to = std::move(to),
                                       .ease = ease ? ease : fry::ease::quadOut,
                                       .repeat = repeat,
                                       .yoyo = yoyo,
                                       .onComplete = std::move(done)},
                                      target.weak());
}

}  // namespace r2

fry::Node& MixingBowl::child(const std::string& name) const { return r2::childOf(*this, name); }
fry::Clip& MixingBowl::childClip(const std::string& name) const { return r2::clipOf(*this, name); }

void MixingBowl::hide(std::initializer_list<const char*> names) const {
  // Names are taken in order, so if one is missing, those before it are already hidden when the
  // error is thrown.
  for (const char* n : names) child(n).setVisible(false);
}

}  // namespace frybloom
