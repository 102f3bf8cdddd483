#include "game/shell/StartGame.h"

#include <stdexcept>

#include "game/GameSymbols.h"
#include "game/config/Settings.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacyServices.h"
#include "game/shell/MainApp.h"
#include "platform/extensions/Extensions.h"
#include "platform/extensions/SimulatedAdverts.h"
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

std::shared_ptr<MainApp> startGame(fry::Runtime& runtime, const GameOptions& options) {
  if (auto err = applySettings(options.settings)) throw std::invalid_argument(*err);
  auto& ext = fry::ext::extensions();
  if (options.simulateAds) {
    const Settings& s = Settings::instance();
    fry::ext::SimulatedAdSettings sim;
    sim.loadMs = s.simulatedAdLoadMs();
    sim.fail = s.simulatedAdFails();
    sim.leaveApp = s.simulatedAdLeavesApp();
    ext.adverts = std::make_shared<fry::ext::SimulatedAdverts>(sim);
    ext.chartboost = std::make_shared<fry::ext::SimulatedChartboost>(sim);
    ext.manufacturer = "Android (simulated)";
  }
  registerGameSymbols();
  auto& lib = fry::Library::instance();
  if (!lib.has("MainApp")) throw std::runtime_error("the symbol library has no MainApp: load the assets first");
  auto root = lib.createAs<MainApp>("MainApp");
  if (!root) throw std::runtime_error("MainApp is not registered as the root's class");
  runtime.stage().addChild(root);
  return root;
}

}  // namespace frybloom
