#include "game/Launch.h"

#include "game/shell/MainApp.h"
#include "game/shell/StartGame.h"
#include "runtime/assets/Library.h"

namespace frybloom {

std::shared_ptr<fry::Clip> launchGame(fry::Runtime& runtime, const GameOptions& options) {
  fry::loadAssets(fry::assetsRoot());
  return startGame(runtime, options);
}

}  // namespace frybloom
