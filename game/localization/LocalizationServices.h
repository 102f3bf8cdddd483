#pragma once
#include <filesystem>
#include <string>

namespace fry::store {
class KeyValueStore;
}

namespace frybloom {

// What a dictionary needs from the app: where the language files are, the
// store "localization" for the player's choice, and the device's language.
struct LocalizationServices {
  std::filesystem::path languageFolder;
  fry::store::KeyValueStore* choiceStore = nullptr;
  std::string deviceLanguage;
};

}  // namespace frybloom
