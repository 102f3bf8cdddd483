/*
 * Gives the shared library a factory for each of four symbol names, so that an instance of such a
 * symbol is built as the C++ class of the same name.
 */
#include "game/decor/DecorSymbols.h"

#include "game/decor/AlbumPage.h"
#include "game/decor/UIShowPage.h"
#include "game/decor/UIStep9.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void registerDecorSymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("UIStep9", [] { return fry::make<UIStep9>(); });
  lib.registerClass("UIShowPage", [] { return fry::make<UIShowPage>(); });
  lib.registerClass("AlbumPage", [] { return fry::make<AlbumPage>(); });
  lib.registerClass("replaymc_264", [] { return fry::make<replaymc_264>(); });
}

}  // namespace frybloom
