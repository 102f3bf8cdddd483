/*
 * Ties the symbol names of recipe one to the classes that run them, by giving the shared library a
 * factory for each name. Each of the eight step scenes has its own class, while the stroke areas
 * share one. A symbol whose name is not registered here gets no class from this function, so a new
 * step or stroke area needs its own entry.
 */
#include "game/recipe_one/RecipeOneSymbols.h"

#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/UIStep1.h"
#include "game/recipe_one/UIStep2.h"
#include "game/recipe_one/UIStep3.h"
#include "game/recipe_one/UIStep4.h"
#include "game/recipe_one/UIStep5.h"
#include "game/recipe_one/UIStep6.h"
#include "game/recipe_one/UIStep7.h"
#include "game/recipe_one/UIStep8.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void registerRecipeOneSymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("UIStep1", [] { return fry::make<UIStep1>(); });
  lib.registerClass("UIStep2", [] { return fry::make<UIStep2>(); });
  lib.registerClass("UIStep3", [] { return fry::make<UIStep3>(); });
  lib.registerClass("UIStep4", [] { return fry::make<UIStep4>(); });
  lib.registerClass("UIStep5", [] { return fry::make<UIStep5>(); });
  lib.registerClass("UIStep6", [] { return fry::make<UIStep6>(); });
  lib.registerClass("UIStep7", [] { return fry::make<UIStep7>(); });
  lib.registerClass("UIStep8", [] { return fry::make<UIStep8>(); });
  // Unlike the steps, this symbol's name differs from its class.
  lib.registerClass("Draw1", [] { return fry::make<DrawLineAction>(); });
  // Step six's four rolling strokes are stroke areas too.
  for (const char* area : {"RollStroke1", "RollStroke2", "RollStroke3", "RollStroke4"})
    lib.registerClass(area, [] { return fry::make<DrawLineAction>(); });
}

}  // namespace frybloom
