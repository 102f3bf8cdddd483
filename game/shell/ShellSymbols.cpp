#include "game/shell/ShellSymbols.h"

#include "game/privacy/BtnConfig.h"
#include "game/shell/BootUp.h"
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
  // The start page's privacy holder asks the start-up bridge for its settings button.
  Privacy79::setAddConfigBtn([](fry::Node& holder) { BootUp::addConfigBtn(holder); });
}

}  // namespace frybloom
