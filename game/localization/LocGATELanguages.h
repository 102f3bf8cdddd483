#pragma once
#include <array>

#include "game/localization/LocLanguage.h"

namespace frybloom {

// Languages of the parents' gate: the cross-promotion's rows, each with a
// file of its own.
inline constexpr std::array<LocLanguageRow, 27> LOC_GATE_LANGUAGES{{
    {"LocGATE_EN", "en_us", "EN", "english"},
    {"LocGATE_UK", "en_uk", "EN", "english"},
    {"LocGATE_RU", "ru", "RU", "русский"},
    {"LocGATE_FR", "fr", "FR", "français"},
    {"LocGATE_AR", "es_ar", "AR", "español"},
    {"LocGATE_MX", "es_mx", "MX", "español"},
    {"LocGATE_BR", "br", "BR", "português"},
    {"LocGATE_PT", "pt", "PT", "português"},
    {"LocGATE_NL", "nl", "NL", "nederlands"},
    {"LocGATE_ZH", "zh", "ZH", "中文"},
    {"LocGATE_DE", "de", "DE", "deutsch"},
    {"LocGATE_ES", "es", "ES", "español"},
    {"LocGATE_IT", "it", "IT", "italiano"},
    {"LocGATE_JA", "ja", "JA", "日本語"},
    {"LocGATE_PL", "pl", "PL", "język polski"},
    {"LocGATE_SV", "sv", "SV", "svenska"},
    {"LocGATE_TR", "tr", "TR", "türkçe"},
    {"LocGATE_KO", "ko", "KO", "한국어"},
    {"LocGATE_ARA", "ar", "AR", "العربية"},
    {"LocGATE_MS", "ms", "MS", "bahasa Melayu"},
    {"LocGATE_TH", "th", "TH", "ไทย"},
    {"LocGATE_DA", "da", "DA", "dansk"},
    {"LocGATE_FI", "fi", "FI", "suomi"},
    {"LocGATE_HU", "hu", "HU", "magyar"},
    {"LocGATE_NB", "nb", "NB", "norsk bokmål"},
    {"LocGATE_HI", "hi", "HI", "हिन्दी, हिंदी"},
    {"LocGATE_CS", "cs", "CS", "čeština"},
}};

}  // namespace frybloom
