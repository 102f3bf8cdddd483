/*
 * Gives the app one shared set of local stores and the device's language.
 */
#include "game/shell/AppStores.h"

#include "runtime/base/Device.h"
#include "runtime/base/Log.h"

#include "runtime/store/AppFolders.h"
#include "runtime/store/Stores.h"

namespace frybloom {

fry::store::Stores& appStores() {
  // Built once, by the first call; later calls do not read the environment again.
  static fry::store::Stores stores(fry::store::AppFolders::fromEnvironment().privateDir,
                                   [](const std::string& line) { fry::debugLog("[Store] " + line); });
  return stores;
}

std::string deviceLanguage() { return fry::device().language; }

}  // namespace frybloom
