#pragma once
#include <optional>
#include <string_view>

#include "game/privacy/GlobalValue.h"

namespace fry {
class Node;
}

namespace frybloom {

// Property paths of the popup script ("mc.b0.visible", "bg.frameS"), followed from an object.
// Reading follows any object; writing passes only through containers (elements, the popup
// container, clips), so a text field or a picture on the way makes the write fail. The last
// name frameS or frameP sends the clip reached before it to a frame (stopping or playing).

// Null when the path leads nowhere or ends on an object rather than a value.
GlobalValue readPath(fry::Node* from, std::string_view path);
// False when the path cannot be written.
bool writePath(fry::Node* from, std::string_view path, const GlobalValue& value);

// The ordinary display properties of any node (x, y, alpha, visible, rotation, scaleX, scaleY,
// width, height, mouseEnabled, mouseChildren, buttonMode; a clip's currentFrame, totalFrames;
// a text field's text and sizes).
std::optional<GlobalValue> readDisplayProperty(fry::Node& node, std::string_view name);
bool writeDisplayProperty(fry::Node& node, std::string_view name, const GlobalValue& value);

}  // namespace frybloom
