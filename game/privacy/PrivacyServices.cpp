/*
 * Builds the desktop set of services around one shared Owned block that holds the stores and the
 * HTTP client. The callbacks borrow from that block, and keepAlive travels with the struct to hold
 * it in memory. Screen size and year are read at each call, while the folder, identifiers and base
 * address are fixed when the struct is built.
 */
#include "game/privacy/PrivacyServices.h"

#include <chrono>
#include <ctime>

#include "game/privacy/ConsentServerBase.h"
#include "game/shell/ShellHttp.h"
#include "runtime/net/HttpClient.h"
#include "runtime/store/AppFolders.h"
#include "runtime/store/Stores.h"
#include "runtime/base/Device.h"
#include "runtime/base/Log.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

std::string desktopRuntimeVersion() { return fry::device().runtimeVersion; }

PrivacyServices desktopPrivacyServices() {
  struct Owned {
    std::unique_ptr<fry::store::Stores> stores;
    std::shared_ptr<fry::net::HttpClient> http;
  };
  auto owned = std::make_shared<Owned>();
  auto folders = fry::store::AppFolders::fromEnvironment();
  owned->stores = std::make_unique<fry::store::Stores>(
      folders.privateDir, [](const std::string& line) { fry::debugLog("[PrivacyPolicy] " + line); });
  owned->http = shellHttpClient();

  PrivacyServices s;
  s.httpGet = httpGetThrough(*owned->http);
  // The callback captures a raw pointer, so a copy taken out of the struct must not be called once
  // the last keepAlive is gone.
  s.consentStore = [raw = owned.get()]() -> fry::store::KeyValueStore& { return raw->stores->open("pubEU"); };
  s.privateFolder = fry::store::Folder(folders.privateDir);
  s.runtimeVersion = desktopRuntimeVersion();
  // The consent server picks the forms by the app that asks.
  s.applicationId = fry::device().applicationId;
  s.screenSize = [] {
    const auto& d = fry::device();
    return std::pair<double, double>{double(d.screenWidthPx), double(d.screenHeightPx)};
  };
  s.currentYear = [] {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 125 becomes 2025.
    return local.tm_year + 1900;
  };
  s.consentBase = consentServerBase();
  s.keepAlive = owned;
  return s;
}

}  // namespace frybloom
