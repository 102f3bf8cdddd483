#pragma once
#include "runtime/display/Node.h"

namespace frybloom {

// Operations over the direct children of a container.
struct ChildrenMethod {
  // Hides every direct child that is a clip: transparent when `fade`, invisible otherwise.
  static void visibleAllChildren(fry::Node& container, bool fade = true);
};

}  // namespace frybloom
