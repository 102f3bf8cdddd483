#pragma once
#include <memory>

namespace fry {
class Runtime;
}

namespace frybloom {

class MainApp;

struct GameOptions {
  // Both ad networks work with the full-screen stand-in advert (load delay, failure and the way out
  // of the app are settings: SIM_AD_LOAD_MS, SIM_AD_FAIL, SIM_AD_LEAVE_APP).
  bool simulateAds = false;
};

// Builds the root on `runtime`'s stage and starts the game: picks the native-extension stand-ins,
// registers the game's classes, creates MainApp from the library (loaded beforehand) and puts it on
// the stage, which runs its boot frame. Settings are read as they stand at this call.
std::shared_ptr<MainApp> startGame(fry::Runtime& runtime, const GameOptions& options);

}  // namespace frybloom
