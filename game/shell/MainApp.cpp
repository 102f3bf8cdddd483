/*
 * Runs the root timeline: start-up on frame 1, then one scene per frame. frame1() creates the
 * services, preloaderStep() waits for consent and counts the loading time, and gateCheck() lets
 * the timeline play on to frame 2. From there SCENE_CHANGED events fade through black to a label,
 * while LEVEL_CHANGED events go through the loading screen and perhaps an ad. Each move of the
 * playhead ends in placeScene(), which swaps the scene child. The flags preloaderActive and
 * chartBoostInterstitial tell the leave dialog when to keep its resume panel away.
 */
#include "game/shell/MainApp.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "game/ads/AdMobAsV3.h"
#include "game/ads/ChartboostAs.h"
#include "game/ads/RateBoxExample.h"
#include "game/config/Settings.h"
#include "game/promo/KorVant.h"
#include "game/shell/BootUp.h"
#include "game/shell/GameData.h"
#include "game/shell/LeaveUi.h"
#include "game/shell/LinkOpener.h"
#include "game/shell/LevelLoading.h"
#include "game/shell/SceneChangedEvent.h"
#include "game/shell/SceneFallback.h"
#include "game/shell/ShellSound.h"
#include "game/shell/ShellText.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Device.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {
namespace {

// The scene on each labelled frame; the unlabelled frame after a step holds the step after it.
const std::map<std::string, std::string>& scenesByLabel() {
  static const std::map<std::string, std::string> m = {
      {"start", "UIStartPage"}, {"choise", "元件40_270"}, {"step1", "UIStep1"},   {"step3", "UIStep3"},
      {"step5", "UIStep5"},     {"step7", "UIStep7"},     {"step9", "UIStep9"},   {"show", "UIShowPage"},
      {"game1", "game1_275"},   {"game2", "game2_305"},   {"game3", "元件68_330"}, {"game4", "game4_344"},
      {"game5", "game5_367"},   {"game6", "step6_381"},   {"game7", "game7_399"}, {"game8", "game8_418"},
  };
  return m;
}
const std::map<std::string, std::string>& stepAfter() {
  static const std::map<std::string, std::string> m = {
      {"step1", "UIStep2"}, {"step3", "UIStep4"}, {"step5", "UIStep6"}, {"step7", "UIStep8"}};
  return m;
}

}  // namespace

MainApp::MainApp() = default;
MainApp::~MainApp() = default;

// Walks up from the node itself through its parents; null when no MainApp is among them, as for a
// clip that is not yet on the display tree.
MainApp* MainApp::of(const fry::Node& node) {
  for (const fry::Node* n = &node; n; n = n->parent())
    if (auto* app = dynamic_cast<const MainApp*>(n)) return const_cast<MainApp*>(app);
  return nullptr;
}

void MainApp::onBuilt() {
  setName("root");
  addFrameScript(1, [this] { frame1(); });
  addFrameScript(2, [this] { frame2(); });
  listen(*this, fry::ev::ADDED_TO_STAGE, [this](fry::Event& e) {
    if (e.target() == this) onStage();
  });
  // A scene that was replaced is released only here, when a new frame starts and the handlers that
  // caused the change have returned.
  listen(*this, fry::ev::ENTER_FRAME, [this](fry::Event&) { retiredScene_.reset(); });
}

void MainApp::onStage() {
  // The overlay and the two listeners must exist once; a second arrival on the stage would
  // otherwise double every scene change.
  if (onStageDone_) return;
  onStageDone_ = true;
  overlay_ = fry::make<fry::Shape>();
  overlay_->setName("transition");
  overlay_->graphics().beginFill(0x000000);
  overlay_->graphics().drawRect(0, 0, GameData::GW, GameData::GH);
  overlay_->graphics().endFill();
  overlay_->setVisible(false);
  addChild(overlay_);
  listen(*this, SceneChangedEvent::SCENE_CHANGED, [this](fry::Event& e) {
    if (auto* sc = dynamic_cast<SceneChangedEvent*>(&e)) sceneChanged(*sc);
  });
  listen(*this, SceneChangedEvent::LEVEL_CHANGED, [this](fry::Event& e) {
    if (auto* sc = dynamic_cast<SceneChangedEvent*>(&e)) levelChanged(*sc);
  });
  // Frame 1 ran before there was a stage and put its work off; it is made up for now, after the
  // overlay is in place.
  if (frame1Pending_) {
    frame1Pending_ = false;
    frame1();
  }
}

void MainApp::locTx(fry::Node* field, const std::string& key, int maxLines, bool setY, const std::string& caseMode) {
  ShellText::locText(field, key, maxLines, setY, caseMode);
}

// ---------------------------------------------------------------- start-up

void MainApp::frame1() {
  if (!stage()) {
    // The services need the stage: run once the root is on it.
    frame1Pending_ = true;
    return;
  }
  stop();
  fry::Stage& st = *stage();
  Settings& settings = Settings::instance();

  auto boot = BootUp::init();
  // init() returns the same object each time, so a second pass through frame 1 must not add it
  // again.
  if (boot->parent() != this) addChild(boot);

  // From here on most services are created only when missing, because the timeline can come back
  // to frame 1. On such a return the ad is merely destroyed and the loading values start over.
  if (!LOC) LOC = ShellText::createDictionary();

  if (!adMob) {
    adMob = AdMobAsV3::create(st, settings.adUnitAndroidBanner(), settings.adUnitAndroidInterstitial(),
                              settings.adUnitIosBanner(), settings.adUnitIosInterstitial(),
                              static_cast<int>(st.stageWidth()), static_cast<int>(st.stageHeight()), false, false,
                              true, "", settings.adUnitAndroidRewarded(), settings.adUnitIosRewarded());
  } else if (adMob->isSupported()) {
    adMob->destroyAd();
  }

  if (initKorvant == 0) {
    initKorvant = 1;
    KorVant::init(settings.korvantGameKey());
  }

  if (!promoListening_) {
    promoListening_ = true;
    // These run ahead of listeners with a lower priority, so the root's flags are set before such
    // listeners act on the click.
    fry::ListenOptions first{.priority = 10};
    promoListeners_.push_back(KorVant::DISPACHER.on(KorVant::MOREAPPS_CLICKED, [this](fry::Event&) { promotionOut(); }, first));
    promoListeners_.push_back(KorVant::DISPACHER.on(KorVant::BANNER_CLICKED, [this](fry::Event&) { promotionOut(); }, first));
    promoListeners_.push_back(
        KorVant::DISPACHER.on(KorVant::MOREAPPS_DISMISSED, [this](fry::Event&) { promotionDismissed(); }, first));
    promoListeners_.push_back(LinkOpener::events().on(LinkOpener::REFUSED, [this](fry::Event&) { promotionStayed(); }));
  }
  KorVantOutClick = false;

  if (adMob->isSupported() && !rateBox) {
    if (fry::device().isIOS()) {
      rateBox = std::make_shared<RateBoxExample>("");
      rateBox->enableInlineStoreView();
    } else {
      rateBox = std::make_shared<RateBoxExample>();
    }
  }

  chartBoostInterstitial = false;
  if (!chartboostCl) {
    chartboostCl = ChartboostAs::create(st, settings.chartboostAppId(), settings.chartboostSignature(), "_iosAppId",
                                        "_iosSignId", *this);
    chartboostCl->on(
        ChartboostAs::INIT_READY, [this](fry::Event&) { chartBoost = chartboostCl->getChartboostInstance(); }, weak(),
        {.once = true});
  }

  st.setScaleMode(fry::Stage::ScaleMode::ExactFit);
  st.setFullScreen(true);

  if (!leaveui) leaveui = LeaveUi::create(st, *this);

  totalFrameToLoad = 0;
  frameLoaded = 0;
  percentage = 0;
  delaycount = 2;
  // Keeps LeaveUi from opening its resume panel while the game loads; gateCheck() clears it.
  preloaderActive = true;
  ShellText::setText(getChildByName("Loader_txt"), "");
  if (auto* bar = findPath("loadbar.bar")) bar->setScaleX(0);
  locTx(getChildByName("loading_txt"), "IDS_TR_LOADING", 1, true, "caseUp");
  if (!preloader_.active()) preloader_ = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { preloaderStep(); });
  for (const char* n : {"loadbar", "loading_txt", "Loader_txt"})
    if (auto* c = getChildByName(n)) c->setVisible(false);
}

void MainApp::preloaderStep() {
  // Frames are not counted until the consent flow is through, so the loading time starts only
  // after that.
  if (!BootUp::exists() || !BootUp::instance().isInit()) return;
  try {
    KorVant::initByEvent();
    // The length is counted in frames: at 30 frames per second and a delaycount of 2 it is 60, so
    // frame 30 shows 50%.
    totalFrameToLoad = fry::Runtime::current().frameRate() * delaycount;
    frameLoaded += 1;
    percentage = frameLoaded / totalFrameToLoad;
    // The small addend guards the rounding down: 29 of 100 frames gives 0.29, and 0.29 * 100 is
    // 28.999999999999996, which would show as 28.
    int whole = static_cast<int>(std::floor(percentage * 100 + 1e-9));
    ShellText::setText(getChildByName("Loader_txt"), std::to_string(whole) + "%");
    if (auto* bar = findPath("loadbar.bar")) bar->setScaleX(percentage);
    if (whole >= 100) {
      preloader_.cancel();
      // Loading is done, but the game starts only from gateCheck(), asked once a second.
      intervalWaitLoadGame = fry::Runtime::current().scheduler().setInterval(1000, [this] { gateCheck(); });
    }
  } catch (const std::exception& e) {
    // An exception costs this step only; as long as the listener has not been cancelled, the next
    // frame tries again.
    fry::debugLog(std::string("preloader step: ") + e.what());
  }
}

void MainApp::gateCheck() {
  // The interval goes on, so a game that finished loading in the background starts within about a
  // second after the player is back and the resume panel is closed.
  if (leaveui && (leaveui->resumeOn || leaveui->backgroundMode)) return;
  preloaderActive = false;
  intervalWaitLoadGame.cancel();
  play();
}

void MainApp::frame2() {
  stop();
  if (!adMob || !adMob->isSupported() || !rateBox) return;
  // The conditions are judged before this visit is counted, so a visit can only bring on the
  // prompt of a later one.
  if (rateBox->areRatingConditionsMet() && !rateBox->didRateCurrentVersion()) rateBox->showRatingDialog();
  rateBox->incrementEventCounter();
}

// ---------------------------------------------------------------- sound and promotion

void MainApp::activateSound(bool on) {
  // Turning on starts the music only if the toggle stands on its frame 1; in another position
  // nothing is played or stopped. On the root's frame 1 even a request to turn on ends in silence.
  if (on && currentFrame() != 1) {
    auto* toggle = dynamic_cast<fry::Clip*>(findPath("music_mc.music_mc"));
    if (toggle && toggle->currentFrame() == 1) ShellSound::playMusic();
    return;
  }
  ShellSound::stopMusic();
  ShellSound::stopAll();
}

void MainApp::btnLinkHandler(fry::Event& event) {
  event.stopImmediatePropagation();
  // The ad stays hidden while the list of games is up; promotionDismissed() brings it back.
  if (adMob) adMob->setVisibility(false);
  KorVant::showMoreGamesApp(*this);
}

// Prepares for leaving through a promotion: the sound goes off, and chartBoostInterstitial makes
// LeaveUi skip its resume panel for the coming deactivation.
void MainApp::promotionOut() {
  KorVantOutClick = true;
  activateSound(false);
  chartBoostInterstitial = true;
  // One pending return listener is enough, however many clicks come before the player is back.
  if (returnListener_.active()) return;
  returnListener_ = fry::Runtime::current().app().on(fry::ev::ACTIVATE, [this](fry::Event&) {
    returnListener_.cancel();
    if (!KorVantOutClick) return;
    // With the resume panel up, the sound waits for closeResume(), which turns it on itself.
    if (!leaveui || !leaveui->resumeOn) activateSound(true);
    KorVantOutClick = false;
  });
}

// The parents' check said no: the game was never left, so the music comes back and the next trip away
// is an ordinary one.
void MainApp::promotionStayed() {
  // A refusal can also come from a link outside the promotion, such as the privacy policy's; then
  // no trip was prepared and there is nothing to undo.
  if (!KorVantOutClick) return;
  KorVantOutClick = false;
  chartBoostInterstitial = false;
  returnListener_.cancel();
  if (!leaveui || !leaveui->resumeOn) activateSound(true);
}

void MainApp::promotionDismissed() {
  if (KorVantOutClick) {
    activateSound(true);
    KorVantOutClick = false;
  }
  if (adMob) adMob->setVisibility(true);
}

// ---------------------------------------------------------------- scene flow

std::string MainApp::sceneSymbolOf(int frame) const {
  if (frame <= 1 || !symbol()) return "";
  std::string here, before;
  for (const auto& [label, f] : symbol()->labels) {
    if (f == frame) here = label;
    if (f == frame - 1) before = label;
  }
  if (!here.empty()) {
    auto it = scenesByLabel().find(here);
    return it == scenesByLabel().end() ? "" : it->second;
  }
  auto it = stepAfter().find(before);
  return it == stepAfter().end() ? "" : it->second;
}

void MainApp::onFrame(int frame) { placeScene(frame); }

void MainApp::placeScene(int frame) {
  if (scene_) {
    // The old scene may be the one whose handler moved us: it lives until the next frame starts.
    retiredScene_ = scene_;
    if (scene_->parent() == this) removeChild(scene_.get());
    scene_.reset();
  }
  std::string name = sceneSymbolOf(frame);
  auto& lib = fry::Library::instance();
  if (name.empty() || !lib.has(name)) return;
  try {
    fry::ItemDef item;
    item.kind = fry::ItemDef::Kind::Symbol;
    item.ref = name;
    item.name = "scene";
    fry::NodePtr node = lib.createItem(item);
    node->setName("scene");
    // Scenes are placed by their centre, at (640, 384).
    node->setPosition(GameData::GW / 2.0, GameData::GH / 2.0);
    // Set before start(), so that a scene failing in its first frame is already known to
    // showFallback() and gets removed.
    scene_ = node;
    // Index 0 puts the scene beneath the root's other children, the overlay among them.
    addChildAt(node, 0);
    if (auto clip = std::dynamic_pointer_cast<fry::Clip>(node)) clip->start();
  } catch (const std::exception& e) {
    fry::debugLog("[Scene] " + name + " could not be built: " + e.what());
    showFallback();
  }
}

void MainApp::sceneFailed(const std::string& what) {
  std::string name = sceneSymbolOf(currentFrame());
  fry::debugLog("[Scene] " + (name.empty() ? "frame " + std::to_string(currentFrame()) : name) +
                " failed during play: " + what);
  showFallback();
}

void MainApp::showFallback() {
  if (scene_) {
    retiredScene_ = scene_;  // the failing code may still be on the stack
    if (scene_->parent() == this) removeChild(scene_.get());
  }
  auto fallback = SceneFallback::create(GameData::GW, GameData::GH);
  scene_ = fallback;
  addChildAt(fallback, 0);
}

// Fades to black in 0.5 s, changes the scene unseen, stays black for 0.1 s and clears in another
// 0.5 s, about 1.1 s in all. An unknown label is turned away before anything is touched.
void MainApp::sceneChanged(SceneChangedEvent& e) {
  if (!hasLabel(e.label)) {
    fry::debugLog("scene change to an unknown label \"" + e.label + "\" ignored");
    return;
  }
  auto& tweens = fry::Runtime::current().tweens();
  // A change may arrive during an earlier fade; the old tweens must not go on working on the same
  // overlay.
  tweens.killTweensOf(overlay_.get());
  setChildIndex(overlay_.get(), numChildren() - 1);
  overlay_->setAlpha(0);
  overlay_->setVisible(true);
  // Read only when the screen is black, so after a second request the newer label is the one that
  // counts.
  nextLabel = e.label;
  auto fadeIn = [this] {
    GameData::tweenObserver.sendNotify(GameData::TWEEN_MIDDLE, nlohmann::json::object());
    gotoAndStop(nextLabel);
    // The new scene may have put children above the overlay while it was built.
    setChildIndex(overlay_.get(), numChildren() - 1);
    fry::Runtime::current().tweens().to(overlay_, 0.5,
                                        {.to = {{fry::Prop::Alpha, 0}},
                                         .delay = GameData::TIME_STAY / 1000.0,
                                         .ease = fry::ease::expoOut,
                                         .onComplete =
                                             [this] {
                                               // Listeners hear of the end while the overlay, by
                                               // now transparent, is still marked visible; it is
                                               // hidden right after.
                                               GameData::tweenObserver.sendNotify(GameData::TWEEN_COMPLETE,
                                                                                  nlohmann::json::object());
                                               overlay_->setVisible(false);
                                             }},
                                        weak());
  };
  tweens.to(overlay_, 0.5, {.to = {{fry::Prop::Alpha, 1}}, .ease = fry::ease::expoOut, .onComplete = fadeIn}, weak());
}

// Starts the loading screen, which moves the root by its own timer, and beside it requests an ad
// when ads are supported. The label is not checked here; LevelLoading does that when its time is
// up.
void MainApp::levelChanged(SceneChangedEvent& e) {
  auto* loading = child<LevelLoading>("loadingBar_mc");
  if (!loading) {
    auto made = fry::make<LevelLoading>();
    made->setName("loadingBar_mc");
    addChild(made);
    loading = made.get();
  }
  setChildIndex(loading, numChildren() - 1);
  loading->show(e.label);
  if (!adMob || !adMob->isSupported()) return;
  // Both listeners are in place before the ad is requested, so a failure reported at once is not
  // missed.
  adDismissed_ = adMob->on(AdMobAsV3::SCREEN_DISMISSED, [this](fry::Event&) { levelAdOutcome(); });
  adFailed_ = adMob->on(AdMobAsV3::FAILED_LOAD, [this](fry::Event&) { levelAdOutcome(); });
  activateSound(false);
  // An ad that covers the game can deactivate the app; the flag keeps the resume panel from
  // opening over it.
  preloaderActive = true;
  adMob->loadInterstitialAd(false, 4);
}

// Shared end for a dismissed and a failed ad. Both listeners go, so one outcome cannot be followed
// by the other for the same request.
void MainApp::levelAdOutcome() {
  adDismissed_.cancel();
  adFailed_.cancel();
  activateSound(true);
  preloaderActive = false;
}

}  // namespace frybloom
