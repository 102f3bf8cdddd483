#include "game/GameSymbols.h"

#include "game/shell/ShellSymbols.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void registerGameSymbols() {
  [[maybe_unused]] auto& lib = fry::Library::instance();
  registerShellSymbols();
}

}  // namespace frybloom
