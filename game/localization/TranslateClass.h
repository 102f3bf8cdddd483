#pragma once
#include "game/localization/Localization.h"
#include "game/localization/TranslateClassKeys.h"

namespace frybloom {

// The game's text dictionary: its keys, its 26 languages, and the
// process-wide instance the root creates at its first frame.
class TranslateClass : public Localization, public TranslateClassKeys {
 public:
  // Registers the languages and selects one at once, so the table is full
  // before anyone asks.
  explicit TranslateClass(LocalizationServices services);
  ~TranslateClass() override;
  TranslateClass(const TranslateClass&) = delete;
  TranslateClass& operator=(const TranslateClass&) = delete;

  // The first dictionary constructed (later ones do not replace it); null
  // before that and after it is gone.
  static TranslateClass* instance();
};

}  // namespace frybloom
