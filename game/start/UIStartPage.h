#pragma once
#include "game/shell/DictionaryLabel.h"
#include "runtime/display/Clip.h"

namespace frybloom {

class MainApp;

// The title screen: one play button that leads, after an interstitial where adverts are supported, to
// the recipe choice.
class UIStartPage : public fry::Clip {
 public:
  void onBuilt() override;
  // True from the play tap until the advert's outcome arrives.
  bool waitingForAdvert() const { return adDismissed_.active(); }

 private:
  void setUp();
  void playTapped();
  void begin();
  void openAlbum();

  bool setUpDone_ = false;
  bool tapped_ = false;
  fry::Handle playTap_;
  fry::Handle adDismissed_, adFailed_;
};

// The play button's label.
class playmc_85 : public DictionaryLabel {
 public:
  playmc_85() : DictionaryLabel("IDS_TR_PLAY") {}
};

// The next button's label (shared by the recipes' next buttons).
class nextmc复制4_105 : public DictionaryLabel {
 public:
  nextmc复制4_105() : DictionaryLabel("IDS_TR_NEXT") {}
};

}  // namespace frybloom
