#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>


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

// Registers the game's classes, creates MainApp from the library (loaded beforehand) and puts it on
// `runtime`'s stage, which runs its boot frame. The settings, the extensions (game/ports) and the consent
// controller's services are set up before, once, by the program's start or the test.
std::shared_ptr<MainApp> startGame(fry::Runtime& runtime);

}  // namespace frybloom
