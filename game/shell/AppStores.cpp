#include "game/shell/AppStores.h"

#include <cstdlib>

#include "runtime/store/AppFolders.h"
#include "runtime/store/Stores.h"

namespace frybloom {

fry::store::Stores& appStores() {
  static fry::store::Stores stores(fry::store::AppFolders::fromEnvironment().privateDir);
  return stores;
}

std::string deviceLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string s = v;
    s = s.substr(0, s.find(':'));
    s = s.substr(0, s.find('.'));
    s = s.substr(0, s.find('@'));
    if (s.empty()) continue;
    if (s == "C" || s == "POSIX") return "en";
    return s;
  }
  return "en";
}

}  // namespace frybloom
