#pragma once
#include <optional>
#include <string_view>

#include "game/privacy/GlobalValue.h"

namespace fry {
class Node;
}

namespace frybloom {

// What a popup script may reach on an object beyond the ordinary display properties: the
// elements, the popup container and the interpreter expose their own properties and parts.
class ScriptObject {
 public:
  virtual ~ScriptObject() = default;
  // The value of a property of this object; nothing when it has none of that name.
  virtual std::optional<GlobalValue> scriptGet(std::string_view name) {
    (void)name;
    return std::nullopt;
  }
  // Takes a written value; false when the object has no such property (the display
  // properties are tried next).
  virtual bool scriptSet(std::string_view name, const GlobalValue& value) {
    (void)name, (void)value;
    return false;
  }
  // A named object a path may pass through that is not a display child of this one.
  virtual fry::Node* scriptPart(std::string_view name) {
    (void)name;
    return nullptr;
  }
};

}  // namespace frybloom
