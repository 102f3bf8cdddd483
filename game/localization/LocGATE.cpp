/*
 * Keeps a single dictionary for the parents' gate, built on first use from the services handed
 * over beforehand. Construction registers the language rows, selects one, then fills the English
 * reserve. Later calls match the gate to the game's language and look up texts, with a
 * caller-supplied string as the last resort.
 */
#include "game/localization/LocGATE.h"

#include <memory>

#include "game/localization/LanguageFileResource.h"
#include "game/localization/LocGATELanguages.h"
#include "game/localization/TranslateClass.h"

namespace frybloom {
namespace {

LocalizationServices& pendingServices() {
  static LocalizationServices services;
  return services;
}

std::unique_ptr<LocGATE>& single() {
  static std::unique_ptr<LocGATE> instance;
  return instance;
}

constexpr std::string_view ENGLISH_RESOURCE = "LocGATE_EN";

}  // namespace

// Destroys the current instance, so a reference obtained from INS() must not be kept across this
// call.
void LocGATE::setServices(LocalizationServices services) {
  pendingServices() = std::move(services);
  // The next gate reads the files from there; none is up while the app or a test sets this.
  single().reset();
}

LocGATE& LocGATE::INS() {
  if (!single()) single() = std::make_unique<LocGATE>(pendingServices());
  return *single();
}

// The base gets a copy of services, because the body still reads languageFolder from it.
LocGATE::LocGATE(LocalizationServices services) : LocalizationPub(services, 3, MENU_ALIGNMENT_CENTER) {
  for (const LocLanguageRow& row : LOC_GATE_LANGUAGES) {
    addLanguage(row.fileResource, row.iconLabel, row.shortCode, row.longName);
  }
  loadCookiesOrUseOSlangOrSetDefault();
  // Filled last, after the start-up selection, as the English fallback.
  reserveDictionary(readLanguageFileResource(services.languageFolder, ENGLISH_RESOURCE).value_or(""));
}

void LocGATE::followGame() {
  const TranslateClass* game = TranslateClass::instance();
  const LocLanguage* shown = game ? game->currentLanguage() : nullptr;
  if (!shown) {
    loadCookiesOrUseOSlangOrSetDefault();
    return;
  }
  const LocLanguage* now = currentLanguage();
  // Icon labels are compared because short codes repeat: es_ar and ar both carry AR. If no row
  // matches, the gate keeps its current language.
  if (now && now->iconLabel == shown->iconLabel) return;
  for (std::size_t i = 0; i < languages().size(); ++i) {
    if (languages()[i].iconLabel == shown->iconLabel) {
      changeLang(i);
      return;
    }
  }
}

std::string LocGATE::text(std::string_view key, std::string_view english) const {
  const auto found = getTxt(key);
  return found && !found->empty() ? *found : std::string{english};
}

}  // namespace frybloom
