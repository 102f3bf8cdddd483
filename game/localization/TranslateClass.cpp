/*
 * Fills the game's dictionary from the language table and then selects a language; the first
 * object built is also the one instance() returns.
 */
#include "game/localization/TranslateClass.h"

#include "game/localization/TranslateClassLanguages.h"

namespace frybloom {
namespace {
TranslateClass* firstInstance = nullptr;
}  // namespace

TranslateClass::TranslateClass(LocalizationServices services) : Localization(std::move(services)) {
  if (firstInstance == nullptr) firstInstance = this;
  for (const LocLanguageRow& row : TRANSLATE_CLASS_LANGUAGES) {
    addLanguage(row.fileResource, row.iconLabel, row.shortCode, row.longName);
  }
  // Runs last because it selects among the languages registered above.
  loadCookiesOrUseOSlangOrSetDefault();
}

TranslateClass::~TranslateClass() {
  // A later dictionary going away must leave the first one registered.
  if (firstInstance == this) firstInstance = nullptr;
}

TranslateClass* TranslateClass::instance() { return firstInstance; }

}  // namespace frybloom
