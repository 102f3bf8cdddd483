/*
 * Ties the symbol names of recipe two to C++ classes, so that the library can build the right
 * class for a name. Each entry hands the library a small factory, and nothing is created here.
 */
#include "game/recipe_two/RecipeTwoSymbols.h"

#include "game/recipe_two/Bowls.h"
#include "game/recipe_two/BrushRiseScene.h"
#include "game/recipe_two/CuttingScene.h"
#include "game/recipe_two/FillingScene.h"
#include "game/recipe_two/FryingScene.h"
#include "game/recipe_two/LabelClips.h"
#include "game/recipe_two/LemonClip.h"
#include "game/recipe_two/LevelScenes.h"
#include "game/recipe_two/Mixer.h"
#include "game/recipe_two/Whisk.h"
#include "runtime/assets/Library.h"

namespace frybloom {

// T needs a constructor without arguments, since the factory passes none. Each call of the factory
// makes a new object, so instances of one symbol share no members.
template <class T>
static void add(fry::Library& lib, const char* name) {
  lib.registerClass(name, [] { return fry::make<T>(); });
}

void registerRecipeTwoSymbols() {
  // The library is one shared instance, so these entries sit beside those of other callers.
  auto& lib = fry::Library::instance();
  // scenes
  add<game1_275>(lib, "game1_275");
  add<game2_305>(lib, "game2_305");
  add<game4_344>(lib, "game4_344");
  add<game5_367>(lib, "game5_367");
  add<元件68_330>(lib, "元件68_330");
  add<step6_381>(lib, "step6_381");
  add<game7_399>(lib, "game7_399");
  add<game8_418>(lib, "game8_418");
  // bowls
  add<第一步的碗_276>(lib, "第一步的碗_276");
  add<加料的碗_311>(lib, "加料的碗_311");
  add<元件75_351>(lib, "元件75_351");
  add<元件39_369>(lib, "元件39_369");
  // clips with work()
  add<mixerd_98>(lib, "mixerd_98");
  add<mixerd复制_328>(lib, "mixerd复制_328");
  add<搅拌指示_288>(lib, "搅拌指示_288");
  add<搅拌指示复制3_360>(lib, "搅拌指示复制3_360");
  add<搅拌指示复制2_377>(lib, "搅拌指示复制2_377");
  // clips with code in a frame
  add<ning_355>(lib, "ning_355");
  add<倒油复制_435>(lib, "倒油复制_435");
  // labels and buttons
  add<nextmc_302>(lib, "nextmc_302");
  add<元件135_76>(lib, "元件135_76");
}

}  // namespace frybloom
