#include "game/config/Settings.h"
#include "game/localization/LocGATE.h"
#include "game/localization/LocKORVANT.h"
#include "runtime/assets/Library.h"
#include "game/promo/PromoHttp.h"
#include "game/promo/PromoServices.h"
#include "game/shell/AppStores.h"
#include "game/shell/BootUp.h"
#include "game/shell/LinkOpener.h"
#include "game/shell/ShellHttp.h"
#include "runtime/base/Log.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/NetworkChanges.h"
#include "runtime/store/AppFolders.h"
#include "runtime/store/Stores.h"

namespace frybloom {

PromoServices desktopPromoServices() {
  struct Owned {
    std::shared_ptr<fry::net::HttpClient> http;
    std::unique_ptr<PromoHttp> requests;  // before the client goes, its requests do
    std::unique_ptr<fry::net::NetworkChanges> network;
  };
  auto owned = std::make_shared<Owned>();
  owned->http = shellHttpClient();
  owned->requests = std::make_unique<PromoHttp>(*owned->http);
  owned->network = fry::net::makeDesktopNetworkChanges();

  // The cross-promotion texts keep the player's language choice with the game's other texts.
  LocKORVANT::setServices({std::filesystem::path(fry::assetsRoot()) / "lang", &appStores().open("localization"),
                           deviceLanguage()});
  // So do the parents' gate's, which follow the game's language whenever a gate is shown.
  LocGATE::setServices({std::filesystem::path(fry::assetsRoot()) / "lang", &appStores().open("localization"),
                        deviceLanguage()});

  PromoServices s;
  // The caller keeps each request's handle for as long as its answer is wanted.
  s.get = [raw = owned.get()](const std::string& url, PromoServices::Done done) {
    return raw->requests->get(url, std::move(done));
  };
  s.post = [raw = owned.get()](const std::string& url, const fry::net::FormFields& fields, PromoServices::Done done) {
    return raw->requests->post(url, fields, std::move(done));
  };
  s.store = [](const std::string& name) -> fry::store::KeyValueStore& { return appStores().open(name); };
  s.deviceId = []() -> std::optional<std::string> {
    if (!BootUp::exists() || !BootUp::instance().isIBA()) return std::nullopt;
    return BootUp::instance().advertiserId();
  };
  s.openLink = [](const std::string& url) { LinkOpener::open(url); };
  if (owned->network->available())
    s.networkChanges = [raw = owned.get()](std::function<void()> f) { return raw->network->subscribe(std::move(f)); };
  auto folders = fry::store::AppFolders::fromEnvironment();
  s.privateFolder = fry::store::Folder(folders.privateDir);
  s.documentsFolder = fry::store::Folder(folders.documentsDir);
  s.homeFolder = fry::store::Folder(folders.homeDir);
  s.base = Settings::instance().promotionBase();
  s.keepAlive = owned;
  return s;
}

}  // namespace frybloom
