#include "game/shell/ShellSymbols.h"

#include "game/shell/LeaveUi.h"
#include "game/shell/LevelLoading.h"
#include "game/shell/MainApp.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void registerShellSymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("MainApp", [] { return fry::make<MainApp>(); });
  lib.registerClass("LevelLoading", [] { return fry::make<LevelLoading>(); });
  registerLeaveUiSymbols();
}

}  // namespace frybloom
