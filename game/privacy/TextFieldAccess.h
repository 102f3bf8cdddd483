#pragma once
#include <optional>
#include <string_view>

#include "game/privacy/GlobalValue.h"

namespace fry {
class Node;
}

namespace frybloom {

// Script reads of a text field's properties (text, htmlText, textWidth, textHeight, numLines,
// length); nothing for other nodes or names.
std::optional<GlobalValue> readTextFieldProperty(fry::Node& node, std::string_view name);

}  // namespace frybloom
