#pragma once
#include "runtime/display/Clip.h"

namespace frybloom {

class MainApp;

// The title screen: one play button that leads, after an interstitial where adverts are supported, to
// the recipe choice.
class UIStartPage : public fry::Clip {
 public:
  void onBuilt() override;
  // True from the play tap until the advert's outcome arrives.
  bool waitingForAdvert() const { return adDismissed_ != 0; }

 private:
  void setUp();
  void playTapped();
  void begin();

  bool setUpDone_ = false;
  bool tapped_ = false;
  fry::ListenerId playTap_ = 0;
  fry::ListenerId adDismissed_ = 0, adFailed_ = 0;
};

// The play button's label: its text field lets taps through and reads the dictionary's play text.
class playmc_85 : public fry::Clip {
 public:
  void onBuilt() override;

 private:
  void writeLabel();
};

}  // namespace frybloom
