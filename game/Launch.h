#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fry {
class Clip;
class Runtime;
}  // namespace fry

namespace frybloom {

struct GameOptions {
  bool simulateAds = false;
  bool headless = false;
  std::vector<std::pair<std::string, std::string>> settings;  // NAME=VALUE overrides
};

// Loads the assets, registers the game's classes and puts the root on the stage. Returns the root, whose
// current label names the scene shown.
std::shared_ptr<fry::Clip> launchGame(fry::Runtime& runtime, const GameOptions& options);

}  // namespace frybloom
