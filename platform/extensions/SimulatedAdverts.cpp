/*
 * Plays the part of two advert services on the app clock. A request's outcome is settled at once
 * from the settings and, unless an AdMob-style request is refused on the spot, delivered by a
 * scheduler timer. A filled request makes an advert ready; showing it uses it up and puts a
 * SimulatedAdvertScreen on the stage. Interstitials and rewarded videos report through their
 * handlers, the second network through named notifications. Timers and button callbacks hold weak
 * pointers, so an answer that comes after its owner is gone does nothing.
 */
#include "platform/extensions/SimulatedAdverts.h"

#include <map>
#include <set>

#include "platform/extensions/SimulatedAdvertScreen.h"
#include "platform/extensions/SimulatedBanner.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace fry::ext {
namespace {

constexpr int NO_FILL = 3;
constexpr int NETWORK_ERROR = 2;

// Imitates a trip out of the app with the same Deactivate and Activate events that the SDL window
// queues on losing and gaining focus. With the default setting, Activate is queued 1500 ms after
// Deactivate.
void leaveAndComeBack(int returnAfterMs, const std::weak_ptr<const void>& owner) {
  Runtime& rt = Runtime::current();
  rt.stage().pointer().queue({PointerRouter::Kind::Deactivate});
  rt.scheduler().setTimeout(
      returnAfterMs, [] { Runtime::current().stage().pointer().queue({PointerRouter::Kind::Activate}); }, owner);
}

const char* outcomeName(SimOutcome o) {
  switch (o) {
    case SimOutcome::Fill: return "fill";
    case SimOutcome::NoFill: return "no fill";
    case SimOutcome::NetworkError: return "network error";
    case SimOutcome::Refused: return "refused";
  }
  return "";
}

// One request as the app log keeps it.
void logRequest(const std::string& format, const std::string& unit, const AdRequest& r, SimOutcome o) {
  debugLog("[SimAds] " + format + " request, unit " + (unit.empty() ? "-" : unit) + ": " +
           frybloom::ports::describeTags(r) + " -> " + outcomeName(o));
}

// The load of one full-screen advert on the app clock: its outcome after its delay.
class SimLoad {
 public:
  SimLoad(SimulatedAdSettings s, const SimulatedFormat& f) : s_(s), f_(f) {}
  // False when the request is refused at once.
  template <class Self>
  bool start(const std::shared_ptr<Self>& self, const std::string& format, const std::string& unit,
             const AdRequest& r) {
    // The outcome is fixed here, not when the timer fires, and logged before the refusal check, so
    // refused requests appear in the log too.
    SimOutcome o = s_.outcomeOf(f_);
    logRequest(format, unit, r, o);
    if (o == SimOutcome::Refused) return false;
    tags = frybloom::ports::describeTags(r);
    // A second request during a load is accepted without a second timer, so finishLoad() runs once
    // for both. The tags have been replaced by then, so the advert shows those of the later
    // request.
    if (loading) return true;
    loading = true;
    std::weak_ptr<Self> w = self;
    Runtime::current().scheduler().setTimeout(
        s_.loadMsOf(f_),
        [w, o] {
          if (auto me = w.lock()) me->finishLoad(o);
        },
        w);
    return true;
  }
  bool leaves() const { return s_.leavesOf(f_); }
  int returnAfterMs() const { return s_.returnAfterLeaveMs; }
  int rewardAfterMs() const { return s_.rewardAfterMs; }

  bool loading = false, loaded = false;
  std::string tags;  // of the request the loaded advert answers

 private:
  SimulatedAdSettings s_;
  SimulatedFormat f_;
};

class SimInterstitial : public Interstitial, public std::enable_shared_from_this<SimInterstitial> {
 public:
  explicit SimInterstitial(SimulatedAdSettings s) : load_(s, s.interstitial) {}
  // An advert still open leaves the stage with its owner. Its close button could no longer remove
  // it, as the weak pointer behind the button would be empty.
  ~SimInterstitial() override {
    if (screen_) screen_->removeFromStage();
  }
  void setAdUnitId(const std::string& id) override { unit_ = id; }
  bool load(const AdRequest& r) override { return load_.start(shared_from_this(), "interstitial", unit_, r); }
  bool isLoaded() const override { return load_.loaded; }
  bool show() override {
    // Fails when nothing is loaded or an advert is still open. Clearing the loaded flag makes a
    // load good for one show; the next show needs another load().
    if (!load_.loaded || screen_) return false;
    load_.loaded = false;
    screen_ = SimulatedAdvertScreen::create("interstitial " + unit_, load_.leaves(), load_.tags);
    std::weak_ptr<SimInterstitial> w = weak_from_this();
    screen_->onClose = [w] {
      if (auto self = w.lock()) self->close();
    };
    screen_->onLeave = [w] {
      if (auto self = w.lock()) {
        if (self->h_.leftApplication) self->h_.leftApplication();
        leaveAndComeBack(self->load_.returnAfterMs(), w);
      }
    };
    // The service's own cover goes on first; the advert is a view above everything on a device.
    if (h_.opened) h_.opened();
    // The opened handler is outside code and may have closed the advert already, so screen_ is
    // checked again.
    if (screen_) screen_->showOnStage();
    return true;
  }
  void setHandlers(FullScreenAdHandlers h) override { h_ = std::move(h); }
  void finishLoad(SimOutcome o) {
    // Cleared before the handlers run, so that an error handler can call load() again straight
    // away. With the flag still set, start() would accept that request without a timer and no
    // answer would follow.
    load_.loading = false;
    if (o != SimOutcome::Fill) {
      if (h_.error) h_.error(o == SimOutcome::NoFill ? NO_FILL : NETWORK_ERROR);
      return;
    }
    load_.loaded = true;
    if (h_.loaded) h_.loaded();
  }

 private:
  // screen_ is emptied before closed is reported, so the handler can show another advert; show()
  // returns false while screen_ is set.
  void close() {
    if (screen_) screen_->removeFromStage();
    screen_.reset();
    if (h_.closed) h_.closed();
  }
  SimLoad load_;
  std::string unit_;
  std::shared_ptr<SimulatedAdvertScreen> screen_;
  FullScreenAdHandlers h_;
};

// A rewarded video: opens, starts, grants its reward after a while of playing, closes on its button.
class SimRewarded : public RewardedVideo, public std::enable_shared_from_this<SimRewarded> {
 public:
  explicit SimRewarded(SimulatedAdSettings s) : load_(s, s.rewarded) {}
  ~SimRewarded() override {
    if (screen_) screen_->removeFromStage();
  }
  bool load(const std::string& unitId, const AdRequest& r) override {
    unit_ = unitId;
    return load_.start(shared_from_this(), "rewarded video", unit_, r);
  }
  bool isLoaded() const override { return load_.loaded; }
  bool show() override {
    if (!load_.loaded || screen_) return false;
    load_.loaded = false;
    screen_ = SimulatedAdvertScreen::create("rewarded video " + unit_, load_.leaves(), load_.tags);
    std::weak_ptr<SimRewarded> w = weak_from_this();
    screen_->onClose = [w] {
      auto self = w.lock();
      if (!self) return;
      self->screen_->removeFromStage();
      self->screen_.reset();
      if (self->h_.closed) self->h_.closed();
    };
    screen_->onLeave = [w] {
      if (auto self = w.lock()) {
        if (self->h_.leftApplication) self->h_.leftApplication();
        leaveAndComeBack(self->load_.returnAfterMs(), w);
      }
    };
    screen_->showOnStage();
    if (h_.opened) h_.opened();
    if (h_.videoStarted) h_.videoStarted();
    Runtime::current().scheduler().setTimeout(
        load_.rewardAfterMs(),
        [w] {
          // The reward depends on the screen being open when the timer fires. With the default
          // 2000 ms, a player who closes the video after 1500 ms leaves screen_ null and gets
          // nothing from this timer.
          auto self = w.lock();
          if (self && self->screen_ && self->h_.rewarded) self->h_.rewarded(10, "coins");
        },
        w);
    return true;
  }
  void setHandlers(FullScreenAdHandlers h) override { h_ = std::move(h); }
  void finishLoad(SimOutcome o) {
    load_.loading = false;
    if (o != SimOutcome::Fill) {
      if (h_.error) h_.error(o == SimOutcome::NoFill ? NO_FILL : NETWORK_ERROR);
      return;
    }
    load_.loaded = true;
    if (h_.loaded) h_.loaded();
  }

 private:
  SimLoad load_;
  std::string unit_;
  std::shared_ptr<SimulatedAdvertScreen> screen_;
  FullScreenAdHandlers h_;
};

}  // namespace

std::shared_ptr<Interstitial> SimulatedAdverts::createInterstitial() { return std::make_shared<SimInterstitial>(settings_); }

std::shared_ptr<RewardedVideo> SimulatedAdverts::createRewardedVideo() { return std::make_shared<SimRewarded>(settings_); }

std::shared_ptr<BannerView> SimulatedAdverts::createSmartBanner(const std::string& unitId) {
  auto b = std::make_shared<SimulatedBanner>(settings_);
  b->setAdUnitId(unitId);
  return b;
}

// State shared with timers and button callbacks, which hold it weakly and so notice when the
// plugin is gone. A location is in `caching` while its load runs and moves to `cached` when the
// load is filled.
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
  // Later calls do nothing, so DID_INITIALIZE is sent once. It comes 300 ms after the first call,
  // which leaves time to register a handler after startWith().
  if (started_) return;
  started_ = true;
  std::weak_ptr<Impl> w = impl_;
  Runtime::current().scheduler().setTimeout(
      300,
      [w] {
        if (auto impl = w.lock()) impl->notify(DID_INITIALIZE);
      },
      w);
}

void SimulatedChartboost::on(const std::string& notification, Handler h) { impl_->handlers[notification] = std::move(h); }

void SimulatedChartboost::cacheInterstitial(const std::string& location) {
  // A location that is cached or on its way isn't asked for again, so repeated calls lead to one
  // answer.
  if (impl_->cached.count(location) || impl_->caching.count(location)) return;
  SimOutcome o = settings_.outcomeOf(settings_.secondNetwork);
  // The second network's requests carry no consent tags: it only starts with interest-based adverts allowed.
  debugLog("[SimAds] second network request, location " + location + ": no tags -> " + outcomeName(o));
  impl_->caching.insert(location);
  std::weak_ptr<Impl> w = impl_;
  // This method returns nothing, so a refusal is reported as a failed load too, by a timer with no
  // delay.
  Runtime::current().scheduler().setTimeout(
      o == SimOutcome::Refused ? 0 : settings_.loadMsOf(settings_.secondNetwork),
      [w, location, o] {
        auto impl = w.lock();
        if (!impl) return;
        // Taken out before notifying, so that a handler can cache the same location again; the
        // check at the top would drop the call otherwise.
        impl->caching.erase(location);
        if (o != SimOutcome::Fill) return impl->notify(DID_FAIL_TO_LOAD_INTERSTITIAL, location, outcomeName(o));
        impl->cached.insert(location);
        impl->notify(DID_CACHE_INTERSTITIAL, location);
      },
      w);
}

bool SimulatedChartboost::hasInterstitial(const std::string& location) const { return impl_->cached.count(location) > 0; }

void SimulatedChartboost::showInterstitial(const std::string& location) {
  if (impl_->screen) return;
  // A missing advert is reported as a failed load. Auto-caching then starts a load, but that load
  // doesn't show anything when it ends: the caller has to ask again.
  if (!impl_->cached.count(location)) {
    impl_->notify(DID_FAIL_TO_LOAD_INTERSTITIAL, location, "no ad cached");
    if (autoCache_) cacheInterstitial(location);
    return;
  }
  impl_->cached.erase(location);
  impl_->screen = SimulatedAdvertScreen::create("second network, " + location, settings_.leavesOf(settings_.secondNetwork),
                                                "none (second network)");
  std::weak_ptr<Impl> w = impl_;
  // Copied when the advert is shown, so setAutoCacheAds() called while it is open counts from the
  // next show.
  bool autoCache = autoCache_;
  auto* self = this;
  impl_->screen->onClose = [w, location, autoCache, self] {
    auto impl = w.lock();
    if (!impl) return;
    // The screen goes first, because showInterstitial() returns early while one is set and a
    // handler may want to show another. Dismissed is sent before closed, and the location is
    // cached again after both.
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
