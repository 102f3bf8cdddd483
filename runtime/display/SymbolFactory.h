#pragma once
#include <string>

#include "runtime/display/Node.h"
#include "runtime/display/Symbol.h"

namespace fry {

// What a clip needs of the library that built it: the nodes of its keyframe items, and its sounds.
class SymbolFactory {
 public:
  virtual ~SymbolFactory() = default;
  // The node of one keyframe item (a symbol instance is not started yet); AssetError when it cannot be made.
  virtual NodePtr createItem(const ItemDef& item) = 0;
  virtual void playSound(const std::string& name) const = 0;
};

}  // namespace fry
