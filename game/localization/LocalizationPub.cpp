/*
 * Provides a dictionary without a picker: LocalizationCore does the work, and only the letter-case
 * rule and the step after a language change are set here.
 */
#include "game/localization/LocalizationPub.h"

#include "game/localization/LocalizationLog.h"

namespace frybloom {

LocalizationPub::LocalizationPub(LocalizationServices services, int /*columns*/, std::string_view /*alignment*/)
    : LocalizationCore(std::move(services)) {
  localizationLog(VERSION_TAG);
}

std::string LocalizationPub::applyCase(std::string_view text, std::string_view option) const {
  return applyPromoTextCase(text, option);
}

void LocalizationPub::onLanguageChanged(const LocLanguage& /*language*/) {
  // An empty std::function throws when called, so an unset hook is skipped.
  if (changeLangEvent) changeLangEvent();
}

}  // namespace frybloom
