/*
 * Turns colour text into 24-bit RGB and applies RGB to a node as channel multipliers.
 */
#include "game/privacy/elements/GM.h"

#include <cmath>

#include "game/privacy/GlobalValue.h"
#include "runtime/display/Node.h"

namespace frybloom {
namespace {

// Channel 128 gives 50.196, rounded to 50, so 0.5; 255 gives exactly 1.
double multiplier(std::uint32_t channel) { return std::round(channel * 100.0 / 255.0) / 100.0; }

}  // namespace

void GM::setColorHex(fry::Node& node, std::uint32_t rgb) {
  fry::ColorTransform ct = node.colorTransform();
  ct.redMultiplier = multiplier((rgb >> 16) & 0xFF);
  ct.greenMultiplier = multiplier((rgb >> 8) & 0xFF);
  ct.blueMultiplier = multiplier(rgb & 0xFF);
  node.setColorTransform(ct);
}

std::uint32_t readTextColor(std::string_view text) {
  double v = readNumber(text);
  if (!std::isfinite(v) || v < 0) return 0;
  // The remainder by 2^32 keeps the cast in range, since converting a larger double is undefined;
  // the mask then drops the bits above the colour, so 0xFF336699 becomes 0x336699.
  return static_cast<std::uint32_t>(std::fmod(std::trunc(v), 4294967296.0)) & 0xFFFFFF;
}

std::uint32_t readPictureColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    std::string hex = "0x";
    hex += text.substr(1);
    return readTextColor(hex);
  }
  return readTextColor(text);
}

}  // namespace frybloom
