#pragma once
#include <array>

#include "game/localization/LocLanguage.h"

namespace frybloom {

// Languages of the cross-promotion texts, in registration order. Every short
// code of the game's table is here too, so this dictionary writes back the
// code it read.
inline constexpr std::array<LocLanguageRow, 27> LOC_KORVANT_LANGUAGES{{
    {"LocKORVANT_EN", "en_us", "EN", "english"},
    {"LocKORVANT_UK", "en_uk", "EN", "english"},
    {"LocKORVANT_RU", "ru", "RU", "русский"},
    {"LocKORVANT_FR", "fr", "FR", "français"},
    {"LocKORVANT_AR", "es_ar", "AR", "español"},
    {"LocKORVANT_MX", "es_mx", "MX", "español"},
    {"LocKORVANT_BR", "br", "BR", "português"},
    {"LocKORVANT_PT", "pt", "PT", "português"},
    {"LocKORVANT_NL", "nl", "NL", "nederlands"},
    {"LocKORVANT_ZH", "zh", "ZH", "中文"},
    {"LocKORVANT_DE", "de", "DE", "deutsch"},
    {"LocKORVANT_ES", "es", "ES", "español"},
    {"LocKORVANT_IT", "it", "IT", "italiano"},
    {"LocKORVANT_JA", "ja", "JA", "日本語"},
    {"LocKORVANT_PL", "pl", "PL", "język polski"},
    {"LocKORVANT_SV", "sv", "SV", "svenska"},
    {"LocKORVANT_TR", "tr", "TR", "türkçe"},
    {"LocKORVANT_KO", "ko", "KO", "한국어"},
    {"LocKORVANT_ARA", "ar", "AR", "العربية"},
    {"LocKORVANT_MS", "ms", "MS", "bahasa Melayu"},
    {"LocKORVANT_TH", "th", "TH", "ไทย"},
    {"LocKORVANT_DA", "da", "DA", "dansk"},
    {"LocKORVANT_FI", "fi", "FI", "suomi"},
    {"LocKORVANT_HU", "hu", "HU", "magyar"},
    {"LocKORVANT_NB", "nb", "NB", "norsk bokmål"},
    {"LocKORVANT_HI", "hi", "HI", "हिन्दी, हिंदी"},
    {"LocKORVANT_CS", "cs", "CS", "čeština"},
}};

}  // namespace frybloom
