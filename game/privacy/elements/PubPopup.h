#pragma once
#include "game/privacy/ScriptObject.h"
#include "game/privacy/elements/IPopupElement.h"
#include "runtime/display/Shape.h"

namespace frybloom {

// The container of the popup shown ("this" in scripts): commands move or scale the whole popup.
class PubPopup : public fry::Sprite, public IPopupElement, public ScriptObject {
 public:
  // Removes every child, last to first.
  void dispose() override;
};

}  // namespace frybloom
