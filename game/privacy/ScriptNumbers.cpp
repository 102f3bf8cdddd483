/*
 * Turns script values into numbers the display can take. The calls are layered: scriptWhole uses
 * scriptNumber, which uses clampScriptNumber, so the limits in rangeOf are applied in one place.
 */
#include "game/privacy/ScriptNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "game/privacy/ScriptLog.h"

namespace frybloom {
namespace {

struct Range {
  double low, high;
  const char* name;
};

Range rangeOf(NumberUse use) {
  switch (use) {
    case NumberUse::Position: return {-100000, 100000, "position"};
    case NumberUse::Size: return {0, 100000, "size"};
    case NumberUse::Scale: return {-100, 100, "scale"};
    case NumberUse::TextSize: return {1, 400, "text size"};
    case NumberUse::Alpha: return {0, 1, "alpha"};
    case NumberUse::Rotation: return {-36000, 36000, "rotation"};
    case NumberUse::Frame: return {1, 1000000, "frame number"};
    case NumberUse::Count: return {0, 10000, "count"};
    case NumberUse::Ratio: return {0.05, 20, "ratio"};
  }
  return {0, 0, "number"};
}

// One line per use for the whole run: a hostile script may write the same number every frame.
void sayOnce(NumberUse use, double number, const Range& r) {
  // The flags are indexed by the enumerator's value, so the array must grow with NumberUse.
  static std::array<bool, 9> said{};
  auto& flag = said[static_cast<std::size_t>(use)];
  if (flag) return;
  flag = true;
  std::ostringstream line;
  line << "script number " << number << " for a " << r.name << " is outside " << r.low << " .. " << r.high
       << "; kept within (said once)";
  logCtrlEU(line.str());
}

}  // namespace

std::optional<double> clampScriptNumber(double number, NumberUse use) {
  // NaN fails every comparison, so without this test it would be logged as out of range instead of
  // leaving the property alone. Infinity does go on and ends at an edge.
  if (std::isnan(number)) return std::nullopt;
  const Range r = rangeOf(use);
  if (number >= r.low && number <= r.high) return number;
  sayOnce(use, number, r);
  return std::clamp(number, r.low, r.high);
}

std::optional<double> scriptNumber(const GlobalValue& value, NumberUse use) {
  return clampScriptNumber(value.toNumber(), use);
}

std::optional<int> scriptWhole(const GlobalValue& value, NumberUse use) {
  auto n = scriptNumber(value, use);
  if (!n) return std::nullopt;
  // The value is already clamped, and every range fits an int, so the cast cannot overflow.
  return static_cast<int>(std::trunc(*n));
}

}  // namespace frybloom
