#pragma once
#include "runtime/display/Clip.h"

namespace frybloom {

// Marks where the language picker is shown: a moment after it first shows,
// it trades its placeholder children for the game dictionary's picker, which
// thereby moves to the newest holder.
class LanguagesComboBox_78 : public fry::Clip {
 public:
  static constexpr double TAKE_OVER_DELAY_SECONDS = 0.1;
  void onBuilt() override;

 private:
  void takePicker();
};

// Registers the localization's library symbols.
void registerLocalizationSymbols();

}  // namespace frybloom
