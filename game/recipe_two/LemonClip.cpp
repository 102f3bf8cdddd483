/*
 * Starts both juice pools when the lemon reaches its squeezing frame; without a parent it does
 * nothing, and a missing pool throws.
 */
#include "game/recipe_two/LemonClip.h"

#include "game/recipe_two/LevelClip.h"

namespace frybloom {

void ning_355::onBuilt() {
  addFrameScript(JUICE_FRAME, [this] {
    if (!parent()) return;
    for (const char* pool : {"ning1", "ning2"}) r2::clipOf(*parent(), pool).play();
  });
}

}  // namespace frybloom
