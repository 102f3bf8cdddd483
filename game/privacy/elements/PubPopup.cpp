/*
 * Empties the popup's container; removing from the end shifts no remaining child.
 */
#include "game/privacy/elements/PubPopup.h"

namespace frybloom {

void PubPopup::dispose() {
  while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

}  // namespace frybloom
