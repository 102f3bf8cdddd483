/*
 * Collects the facts about the machine that the game asks for. The first call of device() fills
 * one shared, changeable record, with the language taken from the environment.
 */
#include "runtime/base/Device.h"

#include <cmath>
#include <cstdlib>

namespace fry {

double DeviceFacts::screenInches() const {
  // 1280 x 768 pixels at 96 dpi give about 15.5 inches; an unknown dpi gives 0, which isTablet()
  // counts as small.
  if (screenDpi <= 0) return 0;
  return std::hypot(screenWidthPx, screenHeightPx) / screenDpi;
}

std::string localeLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string s = v;
    // LANGUAGE may list several, so "de_AT:en" gives "de_AT"; "C.UTF-8" is cut to "C" below.
    s = s.substr(0, s.find(':'));
    s = s.substr(0, s.find('.'));
    s = s.substr(0, s.find('@'));
    if (s.empty()) continue;
    if (s == "C" || s == "POSIX") return "en";
    return s;
  }
  return "en";
}

DeviceFacts systemDeviceFacts() {
  DeviceFacts f;
#if defined(_WIN32)
  f.manufacturer = "Windows desktop";
  f.runtimeVersion = "WIN 1,0,0";
#elif defined(__APPLE__)
  f.manufacturer = "Mac desktop";
  f.runtimeVersion = "MAC 1,0,0";
#else
  f.manufacturer = "Linux desktop";
  f.runtimeVersion = "LNX 1,0,0";
#endif
  f.applicationId = "air.com.frybloom.donuts";
  f.language = localeLanguage();
  return f;
}

DeviceFacts& device() {
  static DeviceFacts facts = systemDeviceFacts();
  return facts;
}

}  // namespace fry
