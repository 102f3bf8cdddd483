/*
 * Pairs symbol names with factories in the shared library, so a symbol created by name gets its
 * class; this has to run before such symbols are created.
 */
#include "game/start/StartSymbols.h"

#include "game/start/RecipeChoice.h"
#include "game/start/UIStartPage.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void registerStartSymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("UIStartPage", [] { return fry::make<UIStartPage>(); });
  lib.registerClass("playmc_85", [] { return fry::make<playmc_85>(); });
  lib.registerClass("nextmc复制4_105", [] { return fry::make<nextmc复制4_105>(); });
  lib.registerClass("元件40_270", [] { return fry::make<元件40_270>(); });
}

}  // namespace frybloom
