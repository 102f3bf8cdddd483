#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/privacy/ConsentHttp.h"
#include "runtime/store/Folder.h"

namespace fry::store {
class KeyValueStore;
}

namespace frybloom {

// Everything the consent controller takes from the platform. app/main.cpp hands the game's own
// (PrivacyPolicy::configure) before the controller is first used; tests hand fakes.
struct PrivacyServices {
  HttpGetText httpGet;
  // The local store "pubEU" (opened when first asked for).
  std::function<fry::store::KeyValueStore&()> consentStore;
  // The app's private storage folder; the viewer's files live in "vadu/" under it.
  fry::store::Folder privateFolder;
  // The app's identifier as the platform reports it ("none" when it cannot be read).
  std::string applicationId = "none";
  // The runtime's version string; its first three letters name the operating system.
  std::string runtimeVersion;
  // The device's full screen in pixels (the popup keeps its proportions on any screen).
  std::function<std::pair<double, double>()> screenSize;
  // The device clock's year (the year-of-birth wheel).
  std::function<int()> currentYear;
  // Base address of the consent server, ending with "/".
  std::string consentBase;
  // Keeps alive whatever the functions above use.
  std::shared_ptr<void> keepAlive;
};

// The desktop game's services: the real HTTP client (completions on the current runtime's main
// queue), stores and files under the app's private folder (FRYBLOOM_DATA_DIR, XDG), the consent
// base from consentServerBase(), a 1280 x 768 screen and the system clock.
PrivacyServices desktopPrivacyServices();

// "WIN", "MAC" or "LNX" followed by the runtime's version, for this build's system.
std::string desktopRuntimeVersion();

}  // namespace frybloom
