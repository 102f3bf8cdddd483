/*
 * Brings the game up in order: assets, setting overrides, consent controller, and last startGame,
 * whose root clip is returned.
 */
#include "game/Launch.h"

#include "game/shell/MainApp.h"
#include "game/shell/StartGame.h"
#include "runtime/assets/Library.h"

#include <stdexcept>

namespace frybloom {

std::shared_ptr<fry::Clip> launchGame(fry::Runtime& runtime, const GameOptions& options) {
  fry::loadAssets(fry::assetsRoot());
  // A refused override ends the launch with its message, before anything is put on the stage.
  if (auto err = applySettings(options.settings)) throw std::invalid_argument(*err);
  configureConsentController();
  return startGame(runtime, options);
}

}  // namespace frybloom
