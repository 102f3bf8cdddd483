/*
 * Takes the program from settings to a running root: apply the overrides, configure consent from
 * them, then create MainApp and put it on the stage.
 */
#include "game/shell/StartGame.h"

#include <stdexcept>
#include <utility>

#include "game/GameSymbols.h"
#include "game/config/Settings.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacyServices.h"
#include "game/shell/MainApp.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

std::optional<std::string> applySettings(const std::vector<std::pair<std::string, std::string>>& settings) {
  for (const auto& [name, value] : settings)
    if (auto err = Settings::instance().set(name, value)) return err;
  return std::nullopt;
}

void configureConsentController() {
  PrivacyServices privacy = desktopPrivacyServices();
  privacy.consentBase = Settings::instance().consentBase();
  PrivacyPolicy::configure(std::move(privacy));
}

std::shared_ptr<MainApp> startGame(fry::Runtime& runtime) {
  registerGameSymbols();
  auto& lib = fry::Library::instance();
  // Checked apart from the cast below, so that assets not loaded and a wrongly registered class
  // give different messages.
  if (!lib.has("MainApp")) throw std::runtime_error("the symbol library has no MainApp: load the assets first");
  auto root = lib.createAs<MainApp>("MainApp");
  if (!root) throw std::runtime_error("MainApp is not registered as the root's class");
  runtime.stage().addChild(root);
  return root;
}

}  // namespace frybloom
