#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Launch.h"

namespace fry {
class Runtime;
}

namespace frybloom {

class MainApp;

// Applies NAME=VALUE overrides to the settings in order; the first bad one's message, or nothing.
std::optional<std::string> applySettings(const std::vector<std::pair<std::string, std::string>>& settings);

// Hands the consent controller the desktop's services with the consent server of the settings, so
// FRYBLOOM_CONSENT_BASE and --set CONSENT_BASE=... both reach it. Call after the settings are final and
// before startGame (tests hand their own services instead).
void configureConsentController();

// Builds the root on `runtime`'s stage and starts the game: applies options.settings, picks the
// native-extension stand-ins (simulated adverts with options.simulateAds: load time, failure and the
// way out of the app are the settings SIM_AD_LOAD_MS, SIM_AD_FAIL, SIM_AD_LEAVE_APP), registers the
// game's classes, creates MainApp from the library (loaded beforehand) and puts it on the stage, which
// runs its boot frame. Throws std::invalid_argument for a bad setting.
std::shared_ptr<MainApp> startGame(fry::Runtime& runtime, const GameOptions& options);

}  // namespace frybloom
