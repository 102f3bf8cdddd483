#include "game/GameSymbols.h"

#include "runtime/assets/Library.h"

namespace frybloom {

void registerGameSymbols() {
  [[maybe_unused]] auto& lib = fry::Library::instance();
}

}  // namespace frybloom
