/*
 * Gives the next button its hand cursor and makes it, not its label, the target of the pointer.
 */
#include "game/recipe_two/LabelClips.h"

namespace frybloom {

void nextmc_302::onBuilt() {
  addFrameScript(1, [this] {
    setButtonMode(true);
    setMouseChildren(false);
  });
}

}  // namespace frybloom
