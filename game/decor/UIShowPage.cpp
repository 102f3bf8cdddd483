#include "game/decor/UIShowPage.h"

#include <chrono>

#include "game/ads/AdMobAsV3.h"
#include "game/decor/PlateAlbum.h"
#include "game/decor/PlateCamera.h"
#include "game/decor/PlateDecoration.h"
#include "game/ports/SecondNetworkPort.h"
#include "game/shell/BubbleBtns.h"
#include "game/shell/MainApp.h"
#include "game/shell/SceneChangedEvent.h"

namespace frybloom {
namespace {

std::int64_t nowMsSinceEpoch() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void UIShowPage::built() {
  whenOnStage([this] { setUp(); });
}

void UIShowPage::setUp() {
  if (setUpDone_) return;
  setUpDone_ = true;
  MainApp* root = MainApp::of(*this);
  int id = root && root->ID == 2 ? 2 : 1;
  auto opts = weak();
  replayTap_ = replay_->on(fry::ev::CLICK, [this](fry::Event&) { replayTapped(); });
  bc_->setButtonMode(true);
  bc_->gotoAndStop(3 - id);
  bc_->on(fry::ev::CLICK, [this](fry::Event&) { switchTapped(); }, opts);
  if (root && root->adMob && root->adMob->isSupported()) {
    // Set even when the second network is not there: the next trip to the background shows no resume panel.
    root->chartBoostInterstitial = true;
    root->adMob->setVisibility(false);
    if (root->chartBoost) root->chartBoost->showInterstitial(root->chartBoost->defaultLocation());
  }
  BubbleBtns::attachTo(*replay_);
  // The lists are only read here; a plate reached without decorating shows plain.
  PlateDecoration plate = PlateDecoration::fromGameData(id);
  dressPlate(*disk_, plate);
  PlateAlbum::app().keep(plate, nowMsSinceEpoch());
  camera_ = PlateCamera::attach(*this, {.button = cameraButton_.get(),
                                        .plate = disk_.get(),
                                        .albumIcon = albumIcon_.get(),
                                        .flash = flash_.get(),
                                        .savedText = savedText_.get()});
}

// Every tap counts, for as long as the page is shown.
void UIShowPage::switchTapped() {
  MainApp* root = MainApp::of(*this);
  if (!root) return;
  root->ID = 3 - root->ID;
  SceneChangedEvent e(SceneChangedEvent::SCENE_CHANGED, root->ID == 1 ? "step1" : "game1");
  dispatch(e);
}

void UIShowPage::replayTapped() {
  replayTap_.cancel();
  // Gone at once, so it cannot be tapped twice.
  replay_->removeFromParent();
  SceneChangedEvent e(SceneChangedEvent::SCENE_CHANGED, "start");
  dispatch(e);
}

}  // namespace frybloom
