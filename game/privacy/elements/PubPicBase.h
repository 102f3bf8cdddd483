#pragma once
#include <memory>
#include <string_view>

#include "runtime/display/Node.h"

namespace frybloom {

// The popup's built-in pictures: five bitmaps ("BmpBgDark", "BmpBgHoney", "BmpBtnHoney",
// "BmpFlagUp", "BmpFlagDown"), whose pictures are loaded once and shared, and two vector shapes
// ("VecBgHoney", "VecBgBlue") made anew at each lookup. Drawn with their top-left corner at 0, 0.
class PubPicBase {
 public:
  static PubPicBase& INS();
  // A node showing the bitmap; nothing for another name.
  fry::NodePtr bitmap(std::string_view name) const;
  // A new shape; nothing for another name.
  fry::NodePtr vector(std::string_view name) const;
  static bool isBitmap(std::string_view name);
  static bool isVector(std::string_view name);

 private:
  PubPicBase() = default;
};

}  // namespace frybloom
