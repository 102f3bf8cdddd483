/*
 * Leads from the title page to the recipe choice, with an advert in between where adverts are
 * supported. Without them a play tap runs begin() at once; otherwise the sound goes off, the
 * preloader flag goes on and begin() waits for the dismissed or the failed event. tapped_ is never
 * set back, so the play button works once per page.
 */
#include "game/start/UIStartPage.h"

#include "game/ads/AdMobAsV3.h"
#include "game/shell/BubbleBtns.h"
#include "game/shell/MainApp.h"
#include "game/shell/SceneChangedEvent.h"
#include "game/shell/ShellText.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/assets/Library.h"
#include "runtime/base/AssetError.h"

namespace frybloom {

void UIStartPage::onBuilt() {
  whenOnStage([this] { setUp(); });
}

void UIStartPage::setUp() {
  if (setUpDone_) return;
  setUpDone_ = true;
  fry::Node* play = getChildByName("play_mc");
  if (!play) throw fry::AssetError("UIStartPage has no play_mc");
  playTap_ = play->on(fry::ev::CLICK, [this](fry::Event&) { playTapped(); });
  BubbleBtns::attachTo(*play);
  if (fry::Node* album = getChildByName("album_mc")) {
    album->setButtonMode(true);
    BubbleBtns::attachTo(*album);
    album->on(fry::ev::CLICK, [this](fry::Event&) { openAlbum(); }, weak());
  }
}

// The album lies over the page until its close button takes it away.
void UIStartPage::openAlbum() {
  if (tapped_ || getChildByName("album")) return;
  SoundPlayControl::playSoundMethod("games", "click");
  auto album = fry::Library::instance().create("AlbumPage");
  // openAlbum() looks for this name, so a second tap adds no second album.
  album->setName("album");
  addChild(album);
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
  // Both outcomes are listened for before the advert is asked for, so one reported during that
  // call is not missed.
  adDismissed_ = ads->on(AdMobAsV3::SCREEN_DISMISSED, [this](fry::Event&) { begin(); });
  adFailed_ = ads->on(AdMobAsV3::FAILED_LOAD, [this](fry::Event&) { begin(); });
  ads->showInterstitialAd(true);
}

void UIStartPage::begin() {
  MainApp* root = MainApp::of(*this);
  // An active handle means the advert path was taken. Cancelling both keeps the other outcome from
  // running begin() again, and the sound and the preloader flag are put back; the direct path
  // never touched them.
  if (adDismissed_.active() || adFailed_.active()) {
    adDismissed_.cancel();
    adFailed_.cancel();
    if (root) {
      root->activateSound(true);
      root->preloaderActive = false;
    }
  }
  playTap_.cancel();
  SceneChangedEvent e(SceneChangedEvent::SCENE_CHANGED, "choise");
  dispatch(e);
}

}  // namespace frybloom
