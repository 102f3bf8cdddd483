#pragma once
#include <memory>

#include "runtime/base/Geometry.h"
#include "runtime/display/Node.h"

namespace frybloom {

// The carried object: at most one clip follows the pointer, standing in for what the player picked up.
class CursorApp {
 public:
  // Releases the carried clip (parked out of sight at stage (-500, -500)), then carries `clip` if given.
  static void set_cursor(fry::Node* clip);
  // The carried clip, or nullptr.
  static fry::Node* cursor();
  // Where the carried clip follows the pointer, in stage coordinates (right and bottom edges excluded).
  static fry::Rect moveRestrict();

 private:
  static void follow(double stageX, double stageY);
};

}  // namespace frybloom
