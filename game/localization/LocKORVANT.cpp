/*
 * Builds the single dictionary of the cross-promotion texts from the built-in language table. The
 * services wait in a function-local static and are copied into the instance once, when INS() first
 * runs, so setServices must come before it; a later call leaves the existing instance as it was.
 */
#include "game/localization/LocKORVANT.h"

#include "game/localization/LanguageFileResource.h"
#include "game/localization/LocKORVANTLanguages.h"

namespace frybloom {
namespace {

LocalizationServices& pendingServices() {
  static LocalizationServices services;
  return services;
}

constexpr std::string_view ENGLISH_RESOURCE = "LocKORVANT_EN";

}  // namespace

void LocKORVANT::setServices(LocalizationServices services) { pendingServices() = std::move(services); }

LocKORVANT& LocKORVANT::INS() {
  static LocKORVANT single(pendingServices());
  return single;
}

LocKORVANT::LocKORVANT(LocalizationServices services) : LocalizationPub(services, 3, MENU_ALIGNMENT_CENTER) {
  for (const LocLanguageRow& row : LOC_KORVANT_LANGUAGES) {
    addLanguage(row.fileResource, row.iconLabel, row.shortCode, row.longName);
  }
  loadCookiesOrUseOSlangOrSetDefault();
  // Filled last, after the start-up selection, as the English fallback.
  reserveDictionary(readLanguageFileResource(services.languageFolder, ENGLISH_RESOURCE).value_or(""));
}

}  // namespace frybloom
