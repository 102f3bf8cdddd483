#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/base/Handle.h"
#include "runtime/net/PercentEncoding.h"
#include "runtime/store/Folder.h"

namespace fry::store {
class KeyValueStore;
}

namespace frybloom {

// Everything the promotion client takes from the platform. app/main.cpp hands the game's own
// (desktopPromoServices) before the root starts; tests hand fakes. Until then nothing is sent.
struct PromoServices {
  // Answer of a request: ok is false for a network error or a status other than 2xx. It comes later, on
  // the UI thread, at most once, and only while the caller keeps the request's handle: dropping the
  // handle, or cancel(), guarantees `done` never runs.
  using Done = std::function<void(bool ok, std::string body)>;
  using Get = std::function<fry::Handle(const std::string& url, Done done)>;
  Get get;
  std::function<fry::Handle(const std::string& url, const fry::net::FormFields& fields, Done done)> post;
  // The local stores by name ("KorVant_data", "korvantinstalledList"); opened when first asked for.
  std::function<fry::store::KeyValueStore&(const std::string& name)> store;
  // The consent bridge's device id: the advertiser id when interest-based adverts are allowed, else none.
  std::function<std::optional<std::string>()> deviceId;
  // Opens a store or web page; the game's opener asks a grown-up first where LINK_GATE says so.
  std::function<void(const std::string& url)> openLink;
  // Calls `onChange` after each network change while the token is kept; empty where unavailable.
  std::function<std::shared_ptr<void>(std::function<void()> onChange)> networkChanges;
  fry::store::Folder privateFolder, documentsFolder, homeFolder;
  // The promotion server's base address, ending with "/".
  std::string base;
  std::shared_ptr<void> keepAlive;
};

// The desktop game's services: the shell's HTTP client, the app's stores and folders, the consent
// bridge's device id, links through the game's link opener and the promotion base from the settings.
PromoServices desktopPromoServices();

}  // namespace frybloom
