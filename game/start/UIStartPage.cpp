#include "game/start/UIStartPage.h"

#include "game/ads/AdMobAsV3.h"
#include "game/shell/BubbleBtns.h"
#include "game/shell/MainApp.h"
#include "game/shell/SceneChangedEvent.h"
#include "game/shell/ShellText.h"
#include "runtime/base/AssetError.h"

namespace frybloom {
namespace {

// Runs `fn` once the node is on the stage (at once if it already is).
void whenOnStage(fry::Node& node, std::function<void()> fn) {
  if (node.stage()) {
    fn();
    return;
  }
  auto waiting = std::make_shared<fry::ListenerId>(0);
  fry::Node* raw = &node;
  *waiting = node.on(
      fry::ev::ADDED_TO_STAGE,
      [raw, waiting, fn = std::move(fn)](fry::Event& e) {
        if (e.target() != raw) return;
        raw->off(*waiting);
        fn();
      },
      fry::ownedBy(node.weak()));
}

}  // namespace

void UIStartPage::onBuilt() {
  whenOnStage(*this, [this] { setUp(); });
}

void UIStartPage::setUp() {
  if (setUpDone_) return;
  setUpDone_ = true;
  fry::Node* play = getChildByName("play_mc");
  if (!play) throw fry::AssetError("UIStartPage has no play_mc");
  playTap_ = play->on(fry::ev::CLICK, [this](fry::Event&) { playTapped(); }, fry::ownedBy(weak()));
  BubbleBtns::attachTo(*play);
}

void UIStartPage::playTapped() {
  // A second tap while the advert is on its way would ask for the recipe choice twice.
  if (tapped_) return;
  tapped_ = true;
  MainApp* root = MainApp::of(*this);
  auto ads = root ? root->adMob : nullptr;
  if (!ads || !ads->isSupported()) {
    begin();
    return;
  }
  ads->destroyAd();
  root->activateSound(false);
  root->preloaderActive = true;
  auto opts = fry::ownedBy(weak());
  adDismissed_ = ads->on(AdMobAsV3::SCREEN_DISMISSED, [this](fry::Event&) { begin(); }, opts);
  adFailed_ = ads->on(AdMobAsV3::FAILED_LOAD, [this](fry::Event&) { begin(); }, opts);
  ads->showInterstitialAd(true);
}

void UIStartPage::begin() {
  MainApp* root = MainApp::of(*this);
  if (adDismissed_ || adFailed_) {
    if (root && root->adMob) {
      root->adMob->off(adDismissed_);
      root->adMob->off(adFailed_);
    }
    adDismissed_ = adFailed_ = 0;
    if (root) {
      root->activateSound(true);
      root->preloaderActive = false;
    }
  }
  if (fry::Node* play = getChildByName("play_mc"); play && playTap_) play->off(playTap_);
  playTap_ = 0;
  SceneChangedEvent e(SceneChangedEvent::SCENE_CHANGED, "choise");
  dispatch(e);
}

void playmc_85::onBuilt() {
  addFrameScript(1, [this] {
    if (fry::Node* txt = getChildByName("txt")) txt->setMouseEnabled(false);
    // The root is reached through the display ancestry, which exists once the button is on the stage.
    whenOnStage(*this, [this] { writeLabel(); });
  });
}

void playmc_85::writeLabel() {
  fry::Node* txt = getChildByName("txt");
  if (!txt) return;
  if (MainApp* root = MainApp::of(*this)) root->locTx(txt, "IDS_TR_PLAY", 2, true, "caseUp");
  else ShellText::locText(txt, "IDS_TR_PLAY", 2, true, "caseUp");
}

}  // namespace frybloom
