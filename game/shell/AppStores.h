#pragma once
#include <string>

namespace fry::store {
class Stores;
}

namespace frybloom {

// The app's named local stores, in its private folder (FRYBLOOM_DATA_DIR or the XDG data folder).
// Opened on first use and kept for the run.
fry::store::Stores& appStores();
// The device's language as the desktop reports it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): "de_AT",
// "en" for the C locale.
std::string deviceLanguage();

}  // namespace frybloom
