#pragma once
#include <optional>

#include "game/privacy/GlobalValue.h"

namespace frybloom {

// What a number from a popup script is used for on screen; each use has a sane range.
enum class NumberUse {
  Position,  // x, y: -100000 .. 100000
  Size,      // width, height: 0 .. 100000
  Scale,     // -100 .. 100
  TextSize,  // 1 .. 400 points
  Alpha,     // 0 .. 1
  Rotation,  // -36000 .. 36000 degrees
  Frame,     // 1 .. 1000000
  Count,     // ages, years, versions, tries: 0 .. 10000
  Ratio,     // a width over a height: 0.05 .. 20
};

// Every number a script (or a stored answer) feeds into the display passes here: the number the
// value reads as, moved into its use's range (logged once per use), or nullopt when it reads as
// no number, which leaves the property as it was.
std::optional<double> scriptNumber(const GlobalValue& value, NumberUse use);
// The same, cut toward zero to a whole number.
std::optional<int> scriptWhole(const GlobalValue& value, NumberUse use);
// For a number already read.
std::optional<double> clampScriptNumber(double number, NumberUse use);

}  // namespace frybloom
