#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/promo/PromoServices.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/clock/Scheduler.h"

namespace fry {
class Node;
class Stage;
}

namespace frybloom {

class MoreGamesApp;
class StorageInstalledGames;
class Frame1;
class Background;

// The client of the publisher's promotion server: a static facade, one game key for the whole app. It
// starts once consent is known (the device id depends on the interest-based-advertising answer), fetches
// what the server promotes, shows it on the more-games screen and in banner slots, and reports what the
// player saw and tapped. Network errors are dropped; a bad answer is logged and the game goes on.
class KorVant {
 public:
  static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
  static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
  static constexpr const char* BANNER_CLICKED = "bannerClicked";
  static constexpr const char* EXTERNAL_LOG = "externalLog";
  static constexpr const char* DATA_STORE = "KorVant_data";
  static constexpr double AUTH_COOLDOWN_MS = 6000;
  static constexpr double LIST_COOLDOWN_MS = 1500;
  static constexpr double SHOW_DELAY_MS = 100;

  // Kept for the whole process.
  static fry::EventDispatcher DISPACHER;
  static bool moreGamesEnable;
  static std::string testEventText;

  // The platform's side; before this nothing is sent or stored.
  static void configure(PromoServices services);

  // Stores the init data; nothing else.
  static void init(const std::string& key, int bannerVersion = 2, int bannerAlign = 0);
  // Starts the client with the stored init data unless it has started; calling it every frame is harmless.
  static void initByEvent(fry::Event* event = nullptr);
  static void initWithData(const std::string& key, int bannerVersion = 2, int bannerAlign = 0);
  static void showMoreGamesApp(fry::Node& root);
  static void show(const std::string& type, double x, double y, double width, double height, fry::Node& container,
                   double contX, double contY, double contWidth, double contHeight, double thumbSize = 0);
  // Closes the more-games screen, forgets the current banner data and removes the banner; false.
  static bool hide();

  // Reports of the banner (the banner slot calls these).
  static void bannerClicked(const nlohmann::json& game);
  static void bannerImpression(const nlohmann::json& game);
  static void bannerImpressions(const std::vector<nlohmann::json>& shown);
  static std::string iconUrl(const std::string& name);
  // A picture from the promotion server (the banner's icons and backgrounds); the answer comes while the
  // caller keeps the handle.
  static fry::Handle fetch(const std::string& url, PromoServices::Done done);
  // A banner icon's picture has come: the carousel shows its entry again.
  static void iconLoadedUpdBanner(Frame1& icon);
  static std::vector<std::shared_ptr<Frame1>>& currentIcons() { return currentIcons_; }
  static const std::vector<std::shared_ptr<Frame1>>& nextIcons() { return nextIcons_; }
  static std::shared_ptr<Background> background(bool horizontal) { return horizontal ? backgroundH_ : backgroundV_; }
  static void setPlacedThumb(double thumb);
  // Opens a store or web page the promotion shows.
  static void openLink(const std::string& url);

  // What the client holds, for the banner slot, the services and tests.
  static bool started() { return started_; }
  static const std::string& gameKey() { return key_; }
  static int startCount() { return startCount_; }
  static int authState() { return authState_; }
  static int listState() { return listState_; }
  static int bannerVersion() { return bannerVersion_; }
  static int bannerAlign() { return bannerAlign_; }
  static long long masterId() { return masterId_; }
  static const std::optional<std::string>& deviceId() { return deviceId_; }
  static const std::string& moreAppsIdList() { return moreAppsIds_; }
  static const nlohmann::json& authAnswer() { return authAnswer_; }
  static const nlohmann::json& currentBannerData() { return currentBanner_; }
  static const nlohmann::json& nextBannerData() { return nextBanner_; }
  static bool appInBackground() { return appInBackground_; }
  static MoreGamesApp* moreGamesScreen() { return moreGames_.get(); }
  static StorageInstalledGames* installedGames() { return installed_.get(); }
  static const std::vector<std::string>& raisedErrors() { return raised_; }
  struct Placement {
    std::string type;
    double x = 0, y = 0, width = 0, height = 0, contX = 0, contY = 0, contWidth = 0, contHeight = 0, thumbSize = 0;
  };
  static const std::vector<Placement>& placements() { return placements_; }
  // Builds the banner of the current data into the container (set by the banner slot code); null: none.
  using BannerBuilder = std::function<std::shared_ptr<fry::Node>(const Placement&, fry::Node& container)>;
  static void setBannerBuilder(BannerBuilder b) { bannerBuilder_ = std::move(b); }
  static void resetForTests();

 private:
  static void authStep();
  static void sendAuth();
  static void onAuthAnswer(bool ok, const std::string& body);
  static void onCampaignAnswer(bool ok, const std::string& body);
  static void onMoreAppsAnswer(bool ok, const std::string& body);
  static void onMoreAppsClick(const nlohmann::json& game);
  static void onKey(fry::Event& e);
  static void placeNow();
  static void prepareIcons();
  static void raise(const std::string& message);
  static void log(const std::string& line);
  static std::optional<std::string> computeDeviceId();
  static std::optional<std::string> installedText();
  static void send(const std::string& url);
  static void startTimer(fry::Handle& timer, double ms, std::function<void()> tick);
  static void stopTimer(fry::Handle& timer);

  static PromoServices services_;
  static bool configured_;
  static bool started_;
  static std::string key_;
  static int bannerVersion_, bannerAlign_;
  static int startCount_;
  static int authState_, listState_;
  static fry::Handle authTimer_, listTimer_, showTimer_;
  static std::optional<std::string> deviceId_;
  static bool instantiate_;
  static long long masterId_;
  static nlohmann::json authAnswer_, currentBanner_, nextBanner_;
  static std::string moreAppsIds_;
  static bool appInBackground_;
  static std::shared_ptr<MoreGamesApp> moreGames_;
  static std::unique_ptr<StorageInstalledGames> installed_;
  static std::shared_ptr<void> networkToken_;
  static std::vector<fry::Handle> listening_;
  static std::vector<fry::Handle> requests_;  // the client's own requests and reports, until answered
  static std::weak_ptr<fry::Node> container_;
  static std::shared_ptr<fry::Node> banner_;
  static std::vector<Placement> placements_;
  static std::vector<std::string> raised_;
  static BannerBuilder bannerBuilder_;
  static std::vector<std::shared_ptr<Frame1>> currentIcons_, nextIcons_;
  static std::shared_ptr<Background> backgroundH_, backgroundV_;
  static void keep(fry::Handle request);
};

}  // namespace frybloom
