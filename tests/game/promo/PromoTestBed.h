#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/localization/LocGATE.h"
#include "game/localization/LocKORVANT.h"
#include "game/promo/KorVant.h"
#include "game/promo/PromoSymbols.h"
#include "runtime/assets/Library.h"
#include "runtime/text/TextItems.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/store/Stores.h"
#include "tests/support/TempDir.h"

namespace frybloom::promo_test {

inline constexpr const char* kKey = "5f0c2a9e71d84b36a0e9c4d12b7f8e63";
inline constexpr const char* kBase = "http://127.0.0.1:47810/";

// The game's library with the promotion's clips and texts, loaded once per test binary.
inline void loadPromoAssets() {
  static const bool loaded = [] {
    fry::installTextFields();
    fry::loadAssets(FRY_SOURCE_ASSETS);
    registerPromoSymbols();
    LocKORVANT::setServices({std::filesystem::path(FRY_SOURCE_ASSETS) / "lang", nullptr, "en"});
    LocGATE::setServices({std::filesystem::path(FRY_SOURCE_ASSETS) / "lang", nullptr, "en"});
    return true;
  }();
  (void)loaded;
}

// A request the test answers by hand, with the handle its caller keeps.
struct Sent {
  std::string url;
  fry::net::FormFields form;  // POST only
  PromoServices::Done done;
  std::shared_ptr<fry::Cancellable> kept = std::make_shared<fry::Cancellable>();
  bool answered = false;

  fry::Handle handle() const { return fry::Handle(kept); }
  // Its caller let go of it before an answer came.
  bool dropped() const { return kept->cancelled && !answered; }
  // As the network answers: once, and only while the caller keeps the handle. False when nobody heard it.
  bool answer(bool ok, std::string body) {
    if (kept->cancelled) return false;
    kept->cancelled = answered = true;
    auto d = std::move(done);  // the answer may send more requests, moving this one
    if (d) d(ok, std::move(body));
    return true;
  }
};

// The promotion client on a manual clock with fake services: every request is recorded and waits
// until the test answers it.
struct PromoBed {
  using Sent = promo_test::Sent;
  fry::HeadlessDriver driver;
  fry::test::TempDir dir;
  std::unique_ptr<fry::store::Stores> stores = std::make_unique<fry::store::Stores>(dir.path() / "private");
  std::vector<Sent> sent;
  std::vector<std::string> opened;
  std::optional<std::string> advertiserId;  // none: interest-based adverts refused

  PromoBed() {
    KorVant::resetForTests();
    KorVant::configure(services());
  }
  // The configured services capture this bed, so the client must let go of them before the bed is
  // gone.
  ~PromoBed() { KorVant::resetForTests(); }

  PromoServices services() {
    PromoServices s;
    s.get = [this](const std::string& url, PromoServices::Done done) {
      sent.push_back({url, {}, std::move(done)});
      return sent.back().handle();
    };
    s.post = [this](const std::string& url, const fry::net::FormFields& f, PromoServices::Done done) {
      sent.push_back({url, f, std::move(done)});
      return sent.back().handle();
    };
    s.store = [this](const std::string& name) -> fry::store::KeyValueStore& { return stores->open(name); };
    s.deviceId = [this] { return advertiserId; };
    s.openLink = [this](const std::string& url) { opened.push_back(url); };
    s.privateFolder = fry::store::Folder(dir.path() / "private");
    s.documentsFolder = fry::store::Folder(dir.path() / "documents");
    s.homeFolder = fry::store::Folder(dir.path() / "home");
    s.base = kBase;
    return s;
  }

  // The request's route ("getAuth/index", "sendData/impression") and the rest after it.
  static std::string route(const std::string& url) {
    auto at = url.find("r=");
    auto amp = url.find('&', at);
    return url.substr(at + 2, amp == std::string::npos ? std::string::npos : amp - at - 2);
  }
  std::vector<std::string> routes() const {
    std::vector<std::string> out;
    for (const auto& s : sent) out.push_back(route(s.url));
    return out;
  }
  std::size_t count(const std::string& r) const {
    std::size_t n = 0;
    for (const auto& s : sent) n += route(s.url) == r;
    return n;
  }
  Sent* last(const std::string& r) {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (route(it->url) == r) return &*it;
    return nullptr;
  }
  void answer(const std::string& r, const std::string& body, bool ok = true) {
    if (Sent* s = last(r)) s->answer(ok, body);
  }
  void start() {
    KorVant::init(kKey);
    KorVant::initByEvent();
  }
};

}  // namespace frybloom::promo_test
