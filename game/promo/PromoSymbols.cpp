/*
 * Registers a factory for each of three promotion clip classes under its symbol name, so the
 * shared library can build the clips from those names.
 */
#include "game/promo/PromoSymbols.h"

#include "game/promo/Banner.h"
#include "game/promo/MoreGamesButton.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void registerPromoSymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("Symbol1_444", [] { return fry::make<Symbol1_444>(); });
  lib.registerClass("McKorvantBanner", [] { return fry::make<McKorvantBanner>(); });
  lib.registerClass("Korvant", [] { return fry::make<Korvant>(); });
}

}  // namespace frybloom
