#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace frybloom::app {

struct Options {
  bool headless = false;
  std::optional<double> seconds;  // game time
  std::string until;              // stop at this scene label
  std::string report;             // JSON summary file
  bool simulateAds = false;
  bool withServices = false;
  bool autoplay = false;
  std::string recipe = "1";       // 1, 2 or both
  std::string storyboard;         // folder for PNGs
  std::optional<unsigned> monkeySeed;
  std::string lang;               // the device language, e.g. "de" or "pt-BR"
  std::vector<std::pair<std::string, std::string>> settings;
  bool printConsent = false;
  bool help = false;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options parseOptions(int argc, char** argv);  // throws UsageError
const char* usageText();

}  // namespace frybloom::app
