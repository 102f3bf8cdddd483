#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ports/AdvertsPort.h"
#include "game/ports/SecondNetworkPort.h"

namespace frybloom::ads_test {

using namespace frybloom::ports;

// An advert the test answers by hand: it records each request and notifies only when told to.
struct FakeFullScreen {
  // Refused loads are recorded too, because load() stores the request before it looks at
  // refuseLoads.
  std::vector<AdRequest> requests;
  // Filled by FakeRewarded, one entry per request at the same index.
  std::vector<std::string> units;
  bool refuseLoads = false;  // load() fails at once
  // load() leaves loaded alone, so a new request over a loaded advert has both loading and loaded
  // true.
  bool loading = false, loaded = false, showing = false;
  int shows = 0;
  FullScreenAdHandlers h;

  // The result says only whether the request was taken. A refusal calls no error handler; a later
  // failure comes from fail().
  bool load(const AdRequest& r) {
    requests.push_back(r);
    if (refuseLoads) return false;
    loading = true;
    return true;
  }
  // The flags change before the handler runs, so a handler that calls show() straight away finds
  // the advert loaded.
  void finishLoad() {
    loading = false;
    loaded = true;
    if (h.loaded) h.loaded();
  }
  // Only the pending load ends: an advert loaded earlier stays loaded and can still be shown.
  void fail(int code) {
    loading = false;
    if (h.error) h.error(code);
  }
  // Each load pays for one showing. After finishLoad(), a first show() returns true and a second
  // returns false, leaving shows at 1.
  bool show() {
    if (!loaded) return false;
    loaded = false;
    showing = true;
    ++shows;
    if (h.opened) h.opened();
    return true;
  }
  // Closing loads nothing by itself: isLoaded() stays false until another finishLoad().
  void close() {
    showing = false;
    if (h.closed) h.closed();
  }
  void leave() {
    if (h.leftApplication) h.leftApplication();
  }
};

// The port and the shared state both have load() and show(), so the overrides name FakeFullScreen
// explicitly; an unqualified call would recurse without end.
class FakeInterstitial : public Interstitial, public FakeFullScreen {
 public:
  void setAdUnitId(const std::string& id) override { unit = id; }
  bool load(const AdRequest& r) override { return FakeFullScreen::load(r); }
  bool isLoaded() const override { return loaded; }
  bool show() override { return FakeFullScreen::show(); }
  void setHandlers(FullScreenAdHandlers handlers) override { h = std::move(handlers); }
  std::string unit;
};

class FakeRewarded : public RewardedVideo, public FakeFullScreen {
 public:
  bool load(const std::string& unitId, const AdRequest& r) override {
    units.push_back(unitId);
    return FakeFullScreen::load(r);
  }
  bool isLoaded() const override { return loaded; }
  bool show() override { return FakeFullScreen::show(); }
  void setHandlers(FullScreenAdHandlers handlers) override { h = std::move(handlers); }
  // Neither this nor reward() looks at the flags, so the test itself keeps the order of show,
  // start, reward and close.
  void start() {
    if (h.videoStarted) h.videoStarted();
  }
  void reward(double amount, const std::string& type) {
    if (h.rewarded) h.rewarded(amount, type);
  }
};

class FakeBanner : public BannerView {
 public:
  void setAdUnitId(const std::string& id) override { unit = id; }
  bool load(const AdRequest& r) override {
    requests.push_back(r);
    return true;
  }
  void setAlignment(HAlign hh, VAlign vv) override { ha = hh, va = vv; }
  // The assignment is also the result. Before finishLoad() or after destroy() there is nothing to
  // show, and visible stays as it was.
  bool show() override { return exists ? (visible = true) : false; }
  bool hide() override {
    if (!exists) return false;
    visible = false;
    return true;
  }
  // Counts each call, even with no banner up. The object lives on, and finishLoad() can bring the
  // banner back.
  void destroy() override {
    ++destroyed;
    exists = visible = false;
  }
  // Sizes are 0 until the banner exists, then 1280 by 50 unless the test sets others.
  int widthPixels() const override { return exists ? width : 0; }
  int heightPixels() const override { return exists ? height : 0; }
  void setHandlers(BannerHandlers handlers) override { h = std::move(handlers); }
  void finishLoad() {
    exists = true;
    if (h.loaded) h.loaded();
  }

  std::string unit;
  std::vector<AdRequest> requests;
  HAlign ha = HAlign::Left;
  VAlign va = VAlign::Middle;
  bool exists = false, visible = false;
  int destroyed = 0;
  int width = 1280, height = 50;
  BannerHandlers h;
};

class FakeAdverts : public AdvertsExtension {
 public:
  bool isSupported() const override { return supported; }
  void initialiseAdMob(const std::string& appId) override { initialisedWith.push_back(appId); }
  bool supportsInterstitials() const override { return interstitials; }
  std::shared_ptr<Interstitial> createInterstitial() override { return interstitial; }
  bool supportsRewardedVideos() const override { return rewardedVideos; }
  std::shared_ptr<RewardedVideo> createRewardedVideo() override { return rewarded; }
  // A second call returns the same banner with its visibility and requests kept; only the unit
  // changes.
  std::shared_ptr<BannerView> createSmartBanner(const std::string& unitId) override {
    banner->unit = unitId;
    return banner;
  }

  bool supported = true, interstitials = true, rewardedVideos = true;
  std::vector<std::string> initialisedWith;
  std::shared_ptr<FakeInterstitial> interstitial = std::make_shared<FakeInterstitial>();
  std::shared_ptr<FakeRewarded> rewarded = std::make_shared<FakeRewarded>();
  std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
};

// The second network's plugin answered by the test.
class FakeChartboost : public ChartboostPlugin {
 public:
  bool isAndroid() const override { return android; }
  bool isIOS() const override { return ios; }
  // Joined into one string so that a test compares id and signature together, in order.
  void startWith(const std::string& id, const std::string& sig) override { starts.push_back(id + "/" + sig); }
  void on(const std::string& n, Handler h) override { handlers[n] = std::move(h); }
  void cacheInterstitial(const std::string& location) override { cached.push_back(location); }
  void setAutoCacheAds(bool on) override { autoCache = on; }
  void showInterstitial(const std::string& location) override { shown.push_back(location); }
  bool hasInterstitial(const std::string&) const override { return false; }
  // The lookup comes first because handlers[n] would insert an empty entry for a name nobody
  // listens to and then call it.
  void notify(const std::string& n, const std::string& location = "", const std::string& error = "") {
    if (handlers.count(n)) handlers[n](location, error);
  }

  bool android = true, ios = false, autoCache = false;
  std::vector<std::string> starts, cached, shown;
  std::map<std::string, Handler> handlers;
};

}  // namespace frybloom::ads_test
