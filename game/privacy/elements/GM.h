#pragma once
#include <cstdint>
#include <string_view>

namespace fry {
class Node;
}

namespace frybloom {

// Small drawing helpers of the popup elements.
class GM {
 public:
  // Tints a node by colour multipliers of channel x 100 / 255, rounded to two decimals; offsets
  // and opacity stay. White leaves the node as drawn.
  static void setColorHex(fry::Node& node, std::uint32_t rgb);
};

// A colour text of a picture, vector or button background: "#" and six hex digits, or a text
// readable as a number (0x and hex digits, or decimal). Black when unreadable.
std::uint32_t readPictureColor(std::string_view text);
// A colour text of a text or a button label: a text readable as a number. Black when unreadable.
std::uint32_t readTextColor(std::string_view text);

}  // namespace frybloom
