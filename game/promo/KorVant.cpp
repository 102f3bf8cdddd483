/*
 * Runs the promotion client on static state shared by all its methods. configure supplies the
 * services and must come before initWithData, which starts the client once and sends the auth
 * request. The auth answer brings the first banner data, the backgrounds and the more-games list.
 * show waits for a short delay, then placeNow draws the data already held and asks for the next
 * campaign, so a banner uses data fetched before it was placed. Timers limit how often auth and
 * the list are asked for, and failures go to raise, which records and logs them without throwing.
 */
#include "game/promo/KorVant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "game/promo/Banner.h"
#include "game/promo/KorVantRequests.h"
#include "game/promo/KorvantExtension.h"
#include "game/promo/MoreGamesApp.h"
#include "game/promo/StorageInstalledGames.h"
#include "runtime/base/Log.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/net/Json.h"
#include "runtime/store/KeyValueStore.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

using nlohmann::json;

fry::EventDispatcher KorVant::DISPACHER;
bool KorVant::moreGamesEnable = false;
std::string KorVant::testEventText;
PromoServices KorVant::services_;
bool KorVant::configured_ = false;
bool KorVant::started_ = false;
std::string KorVant::key_;
int KorVant::bannerVersion_ = 2;
int KorVant::bannerAlign_ = 0;
int KorVant::startCount_ = 0;
// 0: auth may be sent; -1: sent and cooling down; 1: answered. The cooldown timer puts it back to
// 0 from either of the other two.
int KorVant::authState_ = 0;
// -1: waiting for the auth answer or a cooldown; 0: showMoreGamesApp may ask for the list itself;
// 1: a list answer has come, which the timers leave alone.
int KorVant::listState_ = -1;
fry::Handle KorVant::authTimer_;
fry::Handle KorVant::listTimer_;
fry::Handle KorVant::showTimer_;
std::optional<std::string> KorVant::deviceId_;
bool KorVant::instantiate_ = false;
long long KorVant::masterId_ = 0;
json KorVant::authAnswer_;
json KorVant::currentBanner_;
// The data for the coming banner. placeNow moves it into currentBanner_, and the following
// campaign answer fills it again.
json KorVant::nextBanner_;
std::string KorVant::moreAppsIds_;
bool KorVant::appInBackground_ = false;
std::shared_ptr<MoreGamesApp> KorVant::moreGames_;
std::unique_ptr<StorageInstalledGames> KorVant::installed_;
std::shared_ptr<void> KorVant::networkToken_;
std::vector<fry::Handle> KorVant::listening_;
std::vector<fry::Handle> KorVant::requests_;
// Weak, so a pending show does not keep a scene's container alive; placeNow locks it and builds
// nothing if it has gone.
std::weak_ptr<fry::Node> KorVant::container_;
std::shared_ptr<fry::Node> KorVant::banner_;
// Every show appends here and the last element is the one in force; it is emptied only by
// resetForTests.
std::vector<KorVant::Placement> KorVant::placements_;
std::vector<std::string> KorVant::raised_;
KorVant::BannerBuilder KorVant::bannerBuilder_;
std::vector<std::shared_ptr<Frame1>> KorVant::currentIcons_;
std::vector<std::shared_ptr<Frame1>> KorVant::nextIcons_;
std::shared_ptr<Background> KorVant::backgroundH_;
std::shared_ptr<Background> KorVant::backgroundV_;

namespace {

promo::Path path(const PromoServices& s) { return promo::Path{s.base}; }

}  // namespace

// Every request is kept until it has answered, so a reset of the client drops every answer still to come.
void KorVant::keep(fry::Handle request) { fry::keepWhileActive(requests_, std::move(request)); }

namespace {

// An empty array passes, so placeNow tests for emptiness itself. contains must come before the
// lookup, because operator[] on a const json needs the key to exist.
bool hasGames(const json& list) { return list.is_object() && list.contains("games") && list["games"].is_array(); }

// A whole number as the server may send it (as a number or as its digits); none for anything else.
std::optional<long long> wholeNumber(const json& v) {
  // Unsigned is tested first because is_number_integer is also true for unsigned values, and one
  // above the long long maximum would not survive the conversion there.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(u);
  }
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_float()) {
    double d = v.get<double>();
    // NaN differs from itself and so fails the first test, while infinity fails the second. Up to
    // 1e15 a double holds whole numbers exactly: 2.0 gives 2, 2.5 gives none.
    if (std::trunc(d) != d || std::fabs(d) > 1e15) return std::nullopt;
    return static_cast<long long>(d);
  }
  if (v.is_string()) {
    const std::string& t = v.get_ref<const std::string&>();
    long long n = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must be consumed: "12" and "-1" are taken, while "12a", " 12" and the empty
    // text give none.
    if (ec == std::errc() && end == t.data() + t.size()) return n;
  }
  return std::nullopt;
}

// A banner setting the server may change: absent or 0 leaves it as it is; a value the banner knows takes
// its place; anything else (a version it cannot draw, an alignment the slot has no place for, a fraction,
// a text) is logged and leaves it too, so the banner never comes out broken.
void takeBannerSetting(const json& answer, const char* field, std::initializer_list<int> known, int& setting) {
  auto it = answer.find(field);
  if (it == answer.end()) return;
  std::optional<long long> value = wholeNumber(*it);
  // An empty optional is not equal to 0, so an unreadable value goes on to be logged instead of
  // being passed over as "leave it".
  if (value == 0) return;
  // The comparison is made in long long, before the cast, so a huge number cannot wrap round to a
  // known one.
  if (value && std::find(known.begin(), known.end(), *value) != known.end()) {
    setting = static_cast<int>(*value);
    return;
  }
  // The replace handler keeps dump from throwing on text that is not valid UTF-8.
  std::string shown = it->dump(-1, ' ', false, json::error_handler_t::replace);
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  fry::debugLog("[KorVant] " + std::string(field) + " " + shown + " is not one the banner knows; kept " +
                std::to_string(setting));
}

}  // namespace

void KorVant::configure(PromoServices services) {
  services_ = std::move(services);
  configured_ = true;
}

void KorVant::init(const std::string& key, int bannerVersion, int bannerAlign) {
  key_ = key;
  bannerVersion_ = bannerVersion;
  bannerAlign_ = bannerAlign;
}

// Starts with what init stored; once the client has started, further events do nothing.
void KorVant::initByEvent(fry::Event*) {
  if (!started_) initWithData(key_, bannerVersion_, bannerAlign_);
}

// A later call still replaces the key, version and alignment, but the start itself happens once,
// until resetForTests.
void KorVant::initWithData(const std::string& key, int bannerVersion, int bannerAlign) {
  bannerVersion_ = bannerVersion;
  bannerAlign_ = bannerAlign;
  key_ = key;
  if (started_) return;
  started_ = true;
  ++startCount_;
  moreGames_ = std::make_shared<MoreGamesApp>(
      key_, [](const json& game) { onMoreAppsClick(game); },
      MoreGamesApp::Env{services_.documentsFolder, services_.privateFolder, services_.get});

  authStep();

  // A network change sends auth again only when authState_ is back at 0, so a burst of changes
  // within the cooldown adds no requests.
  if (services_.networkChanges)
    networkToken_ = services_.networkChanges([] {
      log("network changed");
      if (!key_.empty()) authStep();
    });

  // A failing extension is only logged, so the timers and listeners below are still set up.
  try {
    extension::Korvant::init(key_);
  } catch (const std::exception& e) {
    fry::debugLog(std::string("[KorVant] device extension: ") + e.what());
  }

  // The auth answer normally brings the list. If none has come when the cooldown ends, the state
  // becomes 0 and opening the more-games window asks for it directly.
  listState_ = -1;
  startTimer(listTimer_, LIST_COOLDOWN_MS, [] {
    if (listState_ != 1) listState_ = 0;
  });

  if (!fry::Runtime::hasCurrent()) return;
  auto& rt = fry::Runtime::current();
  // Ahead of the game's own handlers; dropped when the client is reset.
  fry::ListenOptions first{.priority = 100};
  listening_.clear();
  listening_.push_back(rt.app().on(fry::ev::DEACTIVATE, [](fry::Event&) { appInBackground_ = true; }, first));
  listening_.push_back(rt.app().on(fry::ev::ACTIVATE, [](fry::Event&) { appInBackground_ = false; }, first));
  listening_.push_back(rt.stage().on(fry::ev::KEY_DOWN, [](fry::Event& e) { onKey(e); }, first));
}

// Back and Escape lose their default action even with the window closed. Propagation stops only
// when the key closed the window, so otherwise the game's own handlers still get it.
void KorVant::onKey(fry::Event& e) {
  auto* k = e.as<fry::KeyEvent>();
  if (!k) return;
  // Escape is the desktop's back key.
  bool back = k->keyCode == fry::key::BACK || k->keyCode == fry::key::ESCAPE;
  if (back) e.preventDefault();
  if ((back || k->keyCode == fry::key::MENU) && moreGames_ && moreGames_->visible()) {
    moreGames_->hide();
    e.stopImmediatePropagation();
  }
}

// Without a current runtime nothing is scheduled and the tick never runs, so a state waiting on
// its timer stays as it is.
void KorVant::startTimer(fry::Handle& timer, double ms, std::function<void()> tick) {
  if (!fry::Runtime::hasCurrent()) return;
  timer = fry::Runtime::current().scheduler().setTimeout(ms, std::move(tick));
}

void KorVant::stopTimer(fry::Handle& timer) { timer.cancel(); }

// ---------------------------------------------------------------- auth

void KorVant::authStep() {
  if (authState_ != 0) return;
  authState_ = -1;
  // Set before sending, so the cooldown also covers a request that fails or never answers.
  startTimer(authTimer_, AUTH_COOLDOWN_MS, [] { authState_ = 0; });
  sendAuth();
  // This has to follow sendAuth, which sets deviceId_. The first auth request therefore carries no
  // installed-games text; later requests can.
  if (deviceId_ && !installed_ && configured_) {
    StorageInstalledGames::Places places{services_.privateFolder, services_.documentsFolder, services_.homeFolder,
                                         services_.store ? &services_.store(StorageInstalledGames::DIRECTORY) : nullptr};
    installed_ = std::make_unique<StorageInstalledGames>(key_, std::move(places));
  }
}

std::optional<std::string> KorVant::computeDeviceId() {
  return services_.deviceId ? services_.deviceId() : std::nullopt;
}

void KorVant::sendAuth() {
  if (authState_ == 1 || !configured_) return;
  fry::store::KeyValueStore* data = services_.store ? &services_.store(DATA_STORE) : nullptr;
  auto stored = data ? data->get("UDID") : std::nullopt;
  // A stored null counts as an install too. With id "A" the first run stores "A" and reports an
  // install, and the next run does not. If the id is then withheld, null is stored, and the
  // following auth is an install again.
  bool install = !stored || !stored->is_string();
  std::optional<std::string> id = install ? computeDeviceId() : std::optional<std::string>(stored->get<std::string>());
  if (install && data) data->put("UDID", id ? json(*id) : json(nullptr));
  // The id is asked for again even when one was stored, as it can change or be withheld between
  // runs; the store and the request both follow the fresh value.
  std::optional<std::string> fresh = computeDeviceId();
  if (fresh != id && data) data->put("UDID", fresh ? json(*fresh) : json(nullptr));
  deviceId_ = fresh;
  instantiate_ = true;
  promo::RequestContext c{key_, deviceId_, installedText(), masterId_};
  if (services_.get) keep(services_.get(promo::authUrl(path(services_), c, install), onAuthAnswer));
}

void KorVant::onAuthAnswer(bool ok, const std::string& body) {
  if (!ok) return;
  // Drops a second answer that arrives while an earlier one still holds the state at 1.
  if (authState_ == 1) return;
  authState_ = 1;
  log("auth answer received");
  auto answer = fry::net::parseJson(body);
  if (!answer || !answer->is_object()) return raise("KorVant.getAuth: " + body);
  authAnswer_ = *answer;
  masterId_ = promo::idOf(answer->value("master_id", json(0)));
  // Only the JSON boolean true passes; 1 or "true" is refused. The master id has been taken by
  // then, but the banners and the list have not.
  if (answer->value("success", json(false)) != json(true))
    return raise("Cant't load the KorVant API. Put a correct game key.");
  if (fry::Runtime::hasCurrent() && configured_) {
    backgroundH_ = Background::create(answer->value("image_h", std::string()), true);
    backgroundV_ = Background::create(answer->value("image_v", std::string()), false);
  }
  if (answer->contains("banners")) {
    nextBanner_ = (*answer)["banners"];
    prepareIcons();
  }
  // The auth answer counts as the list answer, so the list timer will not reopen asking.
  listState_ = 1;
  json moreapps = answer->value("moreapps", json::object());
  if (moreGames_) moreGames_->newGamesListFromServer(moreapps);
  if (promo::idOf(moreapps.value("total", json(0))) <= 0) {
    moreGamesEnable = false;
    if (moreGames_) moreGames_->hide();
  } else {
    moreGamesEnable = true;
    moreAppsIds_ = promo::moreAppsIdList(moreapps.value("games", json::array()));
  }
  takeBannerSetting(*answer, "banner_version", {1, 2}, bannerVersion_);
  // 0 cannot come from the server: it means "leave it".
  takeBannerSetting(*answer, "banner_align", {-1, 1}, bannerAlign_);
}

// None until both a device id and the installed-games storage exist.
std::optional<std::string> KorVant::installedText() {
  if (deviceId_ && installed_) return installed_->istalledGames();
  return std::nullopt;
}

// ---------------------------------------------------------------- banner

void KorVant::show(const std::string& type, double x, double y, double width, double height, fry::Node& container,
                   double contX, double contY, double contWidth, double contHeight, double thumbSize) {
  // hide also closes the more-games window and drops the current banner data, but leaves
  // nextBanner_ for this placement.
  if (banner_) hide();
  // Stopped here as well because hide runs only when a banner is up; of two shows within the
  // delay, only the later one is placed.
  stopTimer(showTimer_);
  container_ = container.weak();
  placements_.push_back({type, x, y, width, height, contX, contY, contWidth, contHeight, thumbSize});
  startTimer(showTimer_, SHOW_DELAY_MS, [] { placeNow(); });
}

void KorVant::placeNow() {
  // With no data ready nothing is drawn, but the request below still goes out, so a later show can
  // have a banner.
  if (hasGames(nextBanner_) && !nextBanner_["games"].empty()) {
    currentBanner_ = std::move(nextBanner_);
    nextBanner_ = json();
    currentIcons_ = std::move(nextIcons_);
    nextIcons_.clear();
    auto container = container_.lock();
    if (container && !placements_.empty()) {
      // A builder that throws is reported, and the next campaign is still requested.
      try {
        banner_ = bannerBuilder_ ? bannerBuilder_(placements_.back(), *container)
                                 : banner::build(placements_.back(), *container);
      } catch (const std::exception& e) {
        raise(e.what());
      }
    }
  }
  if (!configured_ || !services_.get) return;
  promo::RequestContext c{key_, deviceId_, installedText(), masterId_};
  keep(services_.get(promo::campaignUrl(path(services_), c), onCampaignAnswer));
}

// A failed or malformed answer leaves nextBanner_ and its icons untouched.
void KorVant::onCampaignAnswer(bool ok, const std::string& body) {
  if (!ok) return;
  auto answer = fry::net::parseJson(body);
  if (!answer || !hasGames(*answer)) return raise("KorVant.getCampaign: " + body);
  nextBanner_ = *answer;
  prepareIcons();
}

bool KorVant::hide() {
  if (moreGames_) moreGames_->hide();
  stopTimer(showTimer_);
  currentBanner_ = json();
  banner::remove(banner_);
  return false;
}

std::string KorVant::iconUrl(const std::string& name) { return path(services_).icon(name); }

// Unlike the client's own requests, this one is not put in requests_: the caller holds the handle
// for as long as it wants the answer. Without services the handle is empty.
fry::Handle KorVant::fetch(const std::string& url, PromoServices::Done done) {
  if (!configured_ || !services_.get) return {};
  return services_.get(url, std::move(done));
}

// Builds the icons as soon as the data arrives, so their pictures can load before the banner is
// placed. Clearing first drops the icons of data that was replaced unshown.
void KorVant::prepareIcons() {
  nextIcons_.clear();
  if (!hasGames(nextBanner_) || !fry::Runtime::hasCurrent()) return;
  double size = 140;
  // Version 2 uses 140. Version 1 uses 235 before any placement and afterwards the last
  // placement's thumb size, which setPlacedThumb may have changed: after setPlacedThumb(180) the
  // next icons are 180.
  if (bannerVersion_ == 1) size = placements_.empty() ? 235 : placements_.back().thumbSize;
  for (const auto& g : nextBanner_["games"]) {
    if (!g.is_object()) continue;
    auto icon = fry::make<Frame1>(g, size);
    icon->load();
    nextIcons_.push_back(icon);
  }
}

// Redraws the current entry (step 0) without the effect, and only while the carousel is on
// display; which icon has loaded does not matter.
void KorVant::iconLoadedUpdBanner(Frame1&) {
  auto* c = banner::carousel();
  if (c && c->visible() && c->parent()) c->showEntry(0, false);
}

void KorVant::setPlacedThumb(double thumb) {
  if (!placements_.empty()) placements_.back().thumbSize = thumb;
}

void KorVant::openLink(const std::string& url) {
  // The reports have gone already; the link opener asks a grown-up where the game says so.
  if (services_.openLink) services_.openLink(url);
}

// Listeners hear of the click first, then the report is sent, and the store page opens last
// without waiting for the report's answer.
void KorVant::bannerClicked(const json& game) {
  DISPACHER.dispatch(BANNER_CLICKED);
  if (configured_ && services_.post) {
    promo::RequestContext c{key_, deviceId_, installedText(), masterId_};
    keep(services_.post(promo::bannerClickUrl(path(services_)),
                        promo::bannerClickForm(c, game.value("game_id", json()),
                                               promo::idOf(game.value("campaign_id", json()))),
                        [](bool, std::string) {}));
  }
  openLink(game.value("market_url", std::string()));
}

void KorVant::bannerImpression(const json& game) {
  promo::RequestContext c{key_, deviceId_, installedText(), masterId_};
  send(promo::bannerImpressionUrl(path(services_), c, promo::idOf(game.value("campaign_id", json())),
                                  promo::idOf(game.value("game_id", json()))));
}

void KorVant::bannerImpressions(const std::vector<json>& shown) {
  // Campaign and game ids joined in pairs: games 345 and 346 of campaign 12 give "12_345,12_346".
  std::string list;
  for (const auto& g : shown)
    list += (list.empty() ? "" : ",") + std::to_string(promo::idOf(g.value("campaign_id", json()))) + "_" +
            std::to_string(promo::idOf(g.value("game_id", json())));
  promo::RequestContext c{key_, deviceId_, installedText(), masterId_};
  if (!configured_ || !services_.get) return;
  keep(services_.get(promo::bannerImpressionsUrl(path(services_), c, list), [](bool ok, std::string body) {
    if (ok) fry::debugLog("[KorVant] impressions: " + body);
  }));
}

// ---------------------------------------------------------------- more games

void KorVant::showMoreGamesApp(fry::Node& root) {
  // The window opens at once with the list already held; the answer to this request updates it
  // later.
  if (listState_ == 0) {
    listState_ = -1;
    startTimer(listTimer_, LIST_COOLDOWN_MS, [] {
      if (listState_ != 1) listState_ = 0;
    });
    if (configured_ && services_.get) {
      promo::RequestContext c{key_, deviceId_, installedText(), masterId_};
      keep(services_.get(promo::moreAppsListUrl(path(services_), c), onMoreAppsAnswer));
    }
  }
  // onAuthAnswer sets moreGamesEnable from the list's total, and onMoreAppsAnswer does not change
  // it.
  if (!moreGamesEnable || !moreGames_) return;
  moreGames_->show(root);
  promo::RequestContext c{key_, deviceId_, installedText(), masterId_};
  send(promo::moreAppsImpressionsUrl(path(services_), c, moreAppsIds_));
}

void KorVant::onMoreAppsAnswer(bool ok, const std::string& body) {
  if (!ok) return;
  // Set before the body is checked, so a malformed answer also ends the asking.
  listState_ = 1;
  auto answer = fry::net::parseJson(body);
  if (!answer || !hasGames(*answer)) return raise("KorVant.getMoreApps: " + body);
  moreAppsIds_ = promo::moreAppsIdList((*answer)["games"]);
  if (moreGames_) moreGames_->newGamesListFromServer(*answer);
}

// More-games entries name the game "id_game", whereas banner entries use "game_id".
void KorVant::onMoreAppsClick(const json& game) {
  DISPACHER.dispatch(MOREAPPS_CLICKED);
  openLink(game.value("market_url", std::string()));
  promo::RequestContext c{key_, deviceId_, installedText(), masterId_};
  send(promo::moreAppsClickUrl(path(services_), c, promo::idOf(game.value("campaign_id", json())),
                               promo::idOf(game.value("id_game", json()))));
}

// ---------------------------------------------------------------- helpers

void KorVant::send(const std::string& url) {
  // The answer is ignored, but the handle must still be kept until the request is done.
  if (configured_ && services_.get) keep(services_.get(url, [](bool, std::string) {}));
}

void KorVant::raise(const std::string& message) {
  // The full text is kept here; only the log line is cut, to 200 characters.
  raised_.push_back(message);
  // Raw answers can be long: the log line keeps their start.
  fry::debugLog("[KorVant] error: " + (message.size() > 200 ? message.substr(0, 200) + "..." : message));
}

void KorVant::log(const std::string& line) {
  // Stored before the dispatch, so a listener can read the line from testEventText.
  testEventText = line;
  DISPACHER.dispatch(EXTERNAL_LOG);
}

void KorVant::resetForTests() {
  // Listeners, requests and timers go first, so no callback runs against half-cleared state, and
  // the requests are dropped before the services that made them.
  listening_.clear();
  // Answers of the run before never come; its timers are dropped.
  requests_.clear();
  for (fry::Handle* t : {&authTimer_, &listTimer_, &showTimer_}) t->cancel();
  services_ = {};
  configured_ = false;
  started_ = false;
  key_.clear();
  bannerVersion_ = 2;
  bannerAlign_ = 0;
  startCount_ = 0;
  authState_ = 0;
  listState_ = -1;
  deviceId_.reset();
  instantiate_ = false;
  masterId_ = 0;
  authAnswer_ = currentBanner_ = nextBanner_ = json();
  moreAppsIds_.clear();
  appInBackground_ = false;
  moreGames_.reset();
  installed_.reset();
  networkToken_.reset();
  container_.reset();
  // Detached before the reference is dropped, since its container can outlive the reset.
  if (banner_ && banner_->parent()) banner_->removeFromParent();
  banner_.reset();
  currentIcons_.clear();
  nextIcons_.clear();
  backgroundH_.reset();
  backgroundV_.reset();
  placements_.clear();
  raised_.clear();
  // A test's own builder is dropped too, so it must be set again after each reset.
  bannerBuilder_ = nullptr;
  moreGamesEnable = false;
  testEventText.clear();
  extension::Korvant::resetForTests();
  banner::resetForTests();
}

}  // namespace frybloom
