/*
 * Fills a placeholder clip with the shared language picker: its first frame's script schedules the
 * swap a moment later, with the clip as the call's owner.
 */
#include "game/localization/LanguagesComboBox_78.h"

#include "game/localization/McComboBox.h"
#include "game/localization/TranslateClass.h"
#include "runtime/assets/Library.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {

void LanguagesComboBox_78::onBuilt() {
  addFrameScript(1, [this] {
    if (!fry::Runtime::hasCurrent()) return;
    fry::Runtime::current().tweens().delayedCall(TAKE_OVER_DELAY_SECONDS, [this] { takePicker(); }, weak());
  });
}

void LanguagesComboBox_78::takePicker() {
  // The placeholders go before the dictionary is checked, so without a dictionary or picker the
  // clip stays empty.
  removeChildren();
  TranslateClass* dictionary = TranslateClass::instance();
  if (dictionary == nullptr) return;
  if (auto picker = dictionary->mcComboBox()) addChild(picker);
}

void registerLocalizationSymbols() {
  fry::Library::instance().registerClass("LanguagesComboBox_78", [] { return fry::make<LanguagesComboBox_78>(); });
}

}  // namespace frybloom
