#include "platform/extensions/SimulatedAdverts.h"

#include <map>
#include <set>

#include "platform/extensions/SimulatedAdvertScreen.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace fry::ext {
namespace {

constexpr int NO_FILL = 3;

void leaveAndComeBack(int returnAfterMs, const std::weak_ptr<const void>& owner) {
  Runtime& rt = Runtime::current();
  rt.stage().pointer().queue({PointerRouter::Kind::Deactivate});
  rt.scheduler().setTimeout(
      returnAfterMs, [] { Runtime::current().stage().pointer().queue({PointerRouter::Kind::Activate}); }, owner,
      true);
}

class SimInterstitial : public Interstitial, public std::enable_shared_from_this<SimInterstitial> {
 public:
  explicit SimInterstitial(SimulatedAdSettings s) : s_(s) {}
  ~SimInterstitial() override {
    if (screen_) screen_->removeFromStage();
  }
  void setAdUnitId(const std::string& id) override { unit_ = id; }
  bool load(const AdRequest&) override {
    if (loading_) return true;
    loading_ = true;
    std::weak_ptr<SimInterstitial> w = weak_from_this();
    Runtime::current().scheduler().setTimeout(
        s_.loadMs,
        [w] {
          if (auto self = w.lock()) self->finishLoad();
        },
        w, true);
    return true;
  }
  bool isLoaded() const override { return loaded_; }
  bool show() override {
    if (!loaded_ || screen_) return false;
    loaded_ = false;
    screen_ = SimulatedAdvertScreen::create("interstitial " + unit_, s_.leaveApp);
    std::weak_ptr<SimInterstitial> w = weak_from_this();
    screen_->onClose = [w] {
      if (auto self = w.lock()) self->close();
    };
    screen_->onLeave = [w] {
      if (auto self = w.lock()) {
        if (self->h_.leftApplication) self->h_.leftApplication();
        leaveAndComeBack(self->s_.returnAfterLeaveMs, w);
      }
    };
    // The service's own cover goes on first; the advert is a view above everything on a device.
    if (h_.opened) h_.opened();
    if (screen_) screen_->showOnStage();
    return true;
  }
  void setHandlers(FullScreenAdHandlers h) override { h_ = std::move(h); }

 private:
  void finishLoad() {
    loading_ = false;
    if (s_.fail) {
      if (h_.error) h_.error(NO_FILL);
      return;
    }
    loaded_ = true;
    if (h_.loaded) h_.loaded();
  }
  void close() {
    if (screen_) screen_->removeFromStage();
    screen_.reset();
    if (h_.closed) h_.closed();
  }
  SimulatedAdSettings s_;
  std::string unit_;
  bool loading_ = false, loaded_ = false;
  std::shared_ptr<SimulatedAdvertScreen> screen_;
  FullScreenAdHandlers h_;
};

// A banner needs a place on a phone's screen above the stage; the desktop stand-in keeps only its state.
class SimBanner : public BannerView {
 public:
  void setAdUnitId(const std::string&) override {}
  bool load(const AdRequest&) override {
    loaded_ = true;
    if (h_.loaded) h_.loaded();
    return true;
  }
  void setAlignment(HAlign, VAlign) override {}
  bool show() override { return loaded_ ? (visible_ = true) : false; }
  bool hide() override {
    if (!loaded_) return false;
    visible_ = false;
    return true;
  }
  void destroy() override { loaded_ = visible_ = false; }
  int widthPixels() const override { return loaded_ ? 1280 : 0; }
  int heightPixels() const override { return loaded_ ? 100 : 0; }
  void setHandlers(BannerHandlers h) override { h_ = std::move(h); }

 private:
  bool loaded_ = false, visible_ = false;
  BannerHandlers h_;
};

}  // namespace

std::shared_ptr<Interstitial> SimulatedAdverts::createInterstitial() { return std::make_shared<SimInterstitial>(settings_); }

std::shared_ptr<BannerView> SimulatedAdverts::createSmartBanner(const std::string&) { return std::make_shared<SimBanner>(); }

struct SimulatedChartboost::Impl {
  std::map<std::string, Handler> handlers;
  std::set<std::string> cached, caching;
  std::shared_ptr<SimulatedAdvertScreen> screen;
  void notify(const std::string& name, const std::string& location = "", const std::string& error = "") {
    auto it = handlers.find(name);
    if (it != handlers.end() && it->second) it->second(location, error);
  }
};

SimulatedChartboost::SimulatedChartboost(SimulatedAdSettings s) : impl_(std::make_shared<Impl>()), settings_(s) {}

SimulatedChartboost::~SimulatedChartboost() {
  if (impl_->screen) impl_->screen->removeFromStage();
}

void SimulatedChartboost::startWith(const std::string&, const std::string&) {
  if (started_) return;
  started_ = true;
  std::weak_ptr<Impl> w = impl_;
  Runtime::current().scheduler().setTimeout(
      300,
      [w] {
        if (auto impl = w.lock()) impl->notify(DID_INITIALIZE);
      },
      w, true);
}

void SimulatedChartboost::on(const std::string& notification, Handler h) { impl_->handlers[notification] = std::move(h); }

void SimulatedChartboost::cacheInterstitial(const std::string& location) {
  if (impl_->cached.count(location) || impl_->caching.count(location)) return;
  impl_->caching.insert(location);
  std::weak_ptr<Impl> w = impl_;
  bool fail = settings_.fail;
  Runtime::current().scheduler().setTimeout(
      settings_.loadMs,
      [w, location, fail] {
        auto impl = w.lock();
        if (!impl) return;
        impl->caching.erase(location);
        if (fail) return impl->notify(DID_FAIL_TO_LOAD_INTERSTITIAL, location, "no ad found");
        impl->cached.insert(location);
        impl->notify(DID_CACHE_INTERSTITIAL, location);
      },
      w, true);
}

bool SimulatedChartboost::hasInterstitial(const std::string& location) const { return impl_->cached.count(location) > 0; }

void SimulatedChartboost::showInterstitial(const std::string& location) {
  if (impl_->screen) return;
  if (!impl_->cached.count(location)) {
    impl_->notify(DID_FAIL_TO_LOAD_INTERSTITIAL, location, "no ad cached");
    if (autoCache_) cacheInterstitial(location);
    return;
  }
  impl_->cached.erase(location);
  impl_->screen = SimulatedAdvertScreen::create("second network, " + location, settings_.leaveApp);
  std::weak_ptr<Impl> w = impl_;
  bool autoCache = autoCache_;
  auto* self = this;
  impl_->screen->onClose = [w, location, autoCache, self] {
    auto impl = w.lock();
    if (!impl) return;
    impl->screen->removeFromStage();
    impl->screen.reset();
    impl->notify(DID_DISMISS_INTERSTITIAL, location);
    impl->notify(DID_CLOSE_INTERSTITIAL, location);
    if (autoCache) self->cacheInterstitial(location);
  };
  int back = settings_.returnAfterLeaveMs;
  impl_->screen->onLeave = [w, location, back] {
    auto impl = w.lock();
    if (!impl) return;
    impl->notify(DID_CLICK_INTERSTITIAL, location);
    leaveAndComeBack(back, w);
  };
  impl_->screen->showOnStage();
}

}  // namespace fry::ext
