#pragma once
#include <array>

#include "game/localization/LocLanguage.h"

namespace frybloom {

// The game's languages in registration order, which is also the order of the
// picker's buttons. "EN" and "AR" occur twice on purpose: British English and
// Arabic come last for those codes.
inline constexpr std::array<LocLanguageRow, 26> TRANSLATE_CLASS_LANGUAGES{{
    {"TranslateClass_EN", "en_us", "EN", "English"},
    {"TranslateClass_DA", "da", "DA", "Dansk"},
    {"TranslateClass_DE", "de", "DE", "Deutsch"},
    {"TranslateClass_UK", "en_uk", "EN", "English"},
    {"TranslateClass_ES", "es", "ES", "Español"},
    {"TranslateClass_AR", "es_ar", "AR", "Español"},
    {"TranslateClass_MX", "es_mx", "MX", "Español"},
    {"TranslateClass_FR", "fr", "FR", "Français"},
    {"TranslateClass_IT", "it", "IT", "Italiano"},
    {"TranslateClass_PL", "pl", "PL", "Język polski"},
    {"TranslateClass_HU", "hu", "HU", "Magyar"},
    {"TranslateClass_NL", "nl", "NL", "Nederlands"},
    {"TranslateClass_NB", "nb", "NB", "Norsk bokmål"},
    {"TranslateClass_BR", "br", "BR", "Português"},
    {"TranslateClass_PT", "pt", "PT", "Português"},
    // The first letter is a Latin capital P, the rest Cyrillic.
    {"TranslateClass_RU", "ru", "RU", "P\u0443\u0441\u0441\u043a\u0438\u0439"},
    {"TranslateClass_SV", "sv", "SV", "Svenska"},
    {"TranslateClass_FI", "fi", "FI", "Suomi"},
    {"TranslateClass_TR", "tr", "TR", "Türkçe"},
    {"TranslateClass_MS", "ms", "MS", "Bahasa Melayu"},
    {"TranslateClass_ZH", "zh", "ZH", "中文"},
    {"TranslateClass_JA", "ja", "JA", "日本語"},
    {"TranslateClass_KO", "ko", "KO", "한국어"},
    {"TranslateClass_ARA", "ar", "AR", "العربية"},
    {"TranslateClass_TH", "th", "TH", "ไทย"},
    {"TranslateClass_HI", "hi", "HI", "हिन्दी, हिंदी"},
}};

}  // namespace frybloom
