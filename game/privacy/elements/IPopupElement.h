#pragma once
#include <string>

namespace frybloom {

// A part of a consent popup: released when its popup is removed.
class IPopupElement {
 public:
  virtual ~IPopupElement() = default;
  // Releases listeners and children.
  virtual void dispose() = 0;
};

// A popup part with a command list that the interpreter runs on every frame.
class IPopupEnterFramable : public IPopupElement {
 public:
  virtual const std::string& onEf() const = 0;
  virtual void setOnEf(std::string commands) = 0;
};

}  // namespace frybloom
