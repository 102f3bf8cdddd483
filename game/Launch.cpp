#include "game/Launch.h"

#include "game/GameSymbols.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

std::shared_ptr<fry::Clip> launchGame(fry::Runtime& runtime, const GameOptions&) {
  fry::loadAssets(fry::assetsRoot());
  registerGameSymbols();
  auto root = fry::Library::instance().create("MainApp");
  runtime.stage().addChild(root);
  return root;
}

}  // namespace frybloom
