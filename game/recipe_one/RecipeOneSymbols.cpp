#include "game/recipe_one/RecipeOneSymbols.h"

#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/UIStep1.h"
#include "game/recipe_one/UIStep2.h"
#include "game/recipe_one/UIStep3.h"
#include "game/recipe_one/UIStep4.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void registerRecipeOneSymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("UIStep1", [] { return fry::make<UIStep1>(); });
  lib.registerClass("UIStep2", [] { return fry::make<UIStep2>(); });
  lib.registerClass("UIStep3", [] { return fry::make<UIStep3>(); });
  lib.registerClass("UIStep4", [] { return fry::make<UIStep4>(); });
  lib.registerClass("Draw1", [] { return fry::make<DrawLineAction>(); });
}

}  // namespace frybloom
