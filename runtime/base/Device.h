#pragma once
#include <string>

namespace fry {

// What the game may ask about the device. Filled from the system at first use; the window adds the
// screen it opened on. Tests may change any field.
struct DeviceFacts {
  std::string manufacturer;    // "iOS" in it tells iOS apart
  std::string runtimeVersion;  // "LNX 1,0,0": the first three letters name the system (LNX, WIN, MAC)
  std::string applicationId;   // the game's own id, as store pages name it
  std::string language;        // the user's language from the locale, e.g. "de_AT"; "en" for C/POSIX
  int screenWidthPx = 1280;
  int screenHeightPx = 768;
  double screenDpi = 96;

  double screenInches() const;  // the diagonal
  // A big screen plays like a tablet (7 inches or more across the diagonal).
  bool isTablet() const { return screenInches() >= 7; }
  bool isIOS() const { return manufacturer.find("iOS") != std::string::npos; }
};

// The facts of this device as the system tells them.
DeviceFacts systemDeviceFacts();
// The facts the game reads: the system's at first use, then whatever the platform layer or a test set.
DeviceFacts& device();

// The language of the locale variables (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, in that order), without
// encoding and modifier.
std::string localeLanguage();

}  // namespace fry
