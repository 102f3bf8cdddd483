/*
 * Hides the clips directly inside a container, by zero alpha or by the visible flag, and leaves
 * other children untouched.
 */
#include "game/shell/ChildrenMethod.h"

#include "runtime/display/Clip.h"

namespace frybloom {

void ChildrenMethod::visibleAllChildren(fry::Node& container, bool fade) {
  for (const auto& c : container.children()) {
    if (!dynamic_cast<fry::Clip*>(c.get())) continue;
    if (fade) c->setAlpha(0);
    else c->setVisible(false);
  }
}

}  // namespace frybloom
