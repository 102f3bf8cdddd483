// Every text of every language file, in every case it can be shown in, is
// drawn by the shipped fonts without a missing-glyph box. Fields are shown
// bold and carry no language of their own, so neither does the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "game/localization/LanguageFileResource.h"
#include "game/localization/LocGATELanguages.h"
#include "game/localization/LocKORVANTLanguages.h"
#include "game/localization/LocTextCase.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/TranslateClassKeys.h"
#include "game/localization/TranslateClassLanguages.h"
#include "runtime/text/FontCheck.h"

namespace frybloom {
namespace {

const std::filesystem::path LANG_FOLDER = std::filesystem::path{FRY_SOURCE_ASSETS} / "lang";
constexpr std::array<std::string_view, 5> CASES{LocTextCase::CASE_NO, LocTextCase::CASE_UP, LocTextCase::CASE_LOW,
                                                LocTextCase::CASE_UP_FIRST, LocTextCase::CASE_UP_FIRST_ALL};
constexpr std::array<std::string_view, 3> EXTRA_KEYS{"IDS_TR_WALLPAPER_SAVED", "IDS_TR_NEW", "IDS_TR_INSTALL"};
constexpr std::array<std::string_view, 3> PROMO_KEYS{"IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"};
constexpr std::array<std::string_view, 4> GATE_KEYS{"IDS_TR_FOR_PARENTS", "IDS_TR_GATE_TAP_ANSWER",
                                                    "IDS_TR_GATE_HOLD_BUTTON", "IDS_TR_GATE_HOLD"};

using CaseRules = std::string (*)(std::string_view, std::string_view);

void expectDrawable(std::string_view text, CaseRules rules, std::string_view where) {
  for (const std::string_view option : CASES) {
    const std::string shown = rules(text, option);
    EXPECT_EQ(fry::text::missingGlyphs(shown, ""), 0) << where << " " << option << ": " << shown;
  }
}

template <std::size_t N>
void expectFileDrawable(std::string_view resource, const std::array<std::string_view, N>& keys, CaseRules rules) {
  const auto file = readLanguageFileResource(LANG_FOLDER, resource);
  ASSERT_TRUE(file.has_value()) << resource;
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(*file);
  for (const std::string_view key : keys) {
    expectDrawable(dictionary.getTxt(key).value_or(""), rules, std::string{resource} + " " + std::string{key});
  }
}

class GameLanguageGlyphsTest : public ::testing::TestWithParam<LocLanguageRow> {};

TEST_P(GameLanguageGlyphsTest, EveryTextShowsWithoutAMissingGlyph) {
  expectFileDrawable(GetParam().fileResource, TranslateClassKeys::ALL_KEYS, applyGameTextCase);
  expectFileDrawable(GetParam().fileResource, EXTRA_KEYS, applyGameTextCase);
}

// The picker shows the name as it is on its button and upper-cased beside the flag.
TEST_P(GameLanguageGlyphsTest, PickerNameShowsWithoutAMissingGlyph) {
  expectDrawable(GetParam().longName, applyGameTextCase, GetParam().fileResource);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, GameLanguageGlyphsTest, ::testing::ValuesIn(TRANSLATE_CLASS_LANGUAGES),
                         [](const ::testing::TestParamInfo<LocLanguageRow>& info) {
                           return std::string{info.param.fileResource};
                         });

class PromoLanguageGlyphsTest : public ::testing::TestWithParam<LocLanguageRow> {};

TEST_P(PromoLanguageGlyphsTest, EveryTextShowsWithoutAMissingGlyph) {
  expectFileDrawable(GetParam().fileResource, PROMO_KEYS, applyPromoTextCase);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, PromoLanguageGlyphsTest, ::testing::ValuesIn(LOC_KORVANT_LANGUAGES),
                         [](const ::testing::TestParamInfo<LocLanguageRow>& info) {
                           return std::string{info.param.fileResource};
                         });

class GateLanguageGlyphsTest : public ::testing::TestWithParam<LocLanguageRow> {};

TEST_P(GateLanguageGlyphsTest, EveryTextShowsWithoutAMissingGlyph) {
  expectFileDrawable(GetParam().fileResource, GATE_KEYS, applyPromoTextCase);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, GateLanguageGlyphsTest, ::testing::ValuesIn(LOC_GATE_LANGUAGES),
                         [](const ::testing::TestParamInfo<LocLanguageRow>& info) {
                           return std::string{info.param.fileResource};
                         });

// The face each script was chosen for; Quicksand draws everything Latin, also the digits and
// punctuation inside the other scripts' texts.
std::string_view faceOfLanguage(std::string_view fileResource) {
  const std::string_view code = fileResource.substr(fileResource.rfind('_') + 1);
  if (code == "RU") return "Comfortaa";
  if (code == "ARA") return "Lemonada";
  if (code == "TH") return "Noto Sans Thai";
  if (code == "HI") return "Noto Sans Devanagari";
  if (code == "ZH" || code == "JA" || code == "KO") return "WenQuanYi Micro Hei";
  return "Quicksand";
}

std::string codePoint(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// Every character as shown, in each case that changes it, comes from the language's face (or Quicksand)
// and has a glyph there: a fallback face would draw it in another style, or a box.
void expectInFaceOfLanguage(std::string_view text, CaseRules rules, std::string_view resource, std::string_view key) {
  const std::string_view face = faceOfLanguage(resource);
  std::set<std::string> shownOnce;
  for (const std::string_view option : CASES) {
    const std::string shown = rules(text, option);
    if (!shownOnce.insert(shown).second) continue;
    for (const fry::text::DrawnCharacter& d : fry::text::drawnCharacters(shown, "")) {
      const bool ours = d.family == face || d.family == "Quicksand";
      EXPECT_TRUE(ours && d.drawn) << resource << " " << key << " " << option << ": " << codePoint(d.character)
                                   << (d.drawn ? " drawn by " : " missing in ") << d.family << ", not by " << face
                                   << ": " << shown;
    }
  }
}

template <std::size_t N>
void expectFileInFaceOfLanguage(std::string_view resource, const std::array<std::string_view, N>& keys,
                                CaseRules rules) {
  const auto file = readLanguageFileResource(LANG_FOLDER, resource);
  ASSERT_TRUE(file.has_value()) << resource;
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(*file);
  for (const std::string_view key : keys) expectInFaceOfLanguage(dictionary.getTxt(key).value_or(""), rules, resource, key);
}

TEST_P(GameLanguageGlyphsTest, EveryCharacterIsDrawnByTheFaceOfItsLanguage) {
  expectFileInFaceOfLanguage(GetParam().fileResource, TranslateClassKeys::ALL_KEYS, applyGameTextCase);
  expectFileInFaceOfLanguage(GetParam().fileResource, EXTRA_KEYS, applyGameTextCase);
  expectInFaceOfLanguage(GetParam().longName, applyGameTextCase, GetParam().fileResource, "picker name");
}

TEST_P(PromoLanguageGlyphsTest, EveryCharacterIsDrawnByTheFaceOfItsLanguage) {
  expectFileInFaceOfLanguage(GetParam().fileResource, PROMO_KEYS, applyPromoTextCase);
}

TEST_P(GateLanguageGlyphsTest, EveryCharacterIsDrawnByTheFaceOfItsLanguage) {
  expectFileInFaceOfLanguage(GetParam().fileResource, GATE_KEYS, applyPromoTextCase);
}

// The check itself sees a box: a character no shipped font has.
TEST(LanguageGlyphsCheckTest, SeesACharacterNoFontHas) {
  EXPECT_GT(fry::text::missingGlyphs("play \U0001F369", ""), 0);
}

// ... and names the face of each character: a Latin letter in a Russian text stays in Quicksand, Arabic
// is Lemonada's, a doughnut is a box.
TEST(LanguageGlyphsCheckTest, NamesTheFaceOfEachCharacter) {
  using fry::text::DrawnCharacter;
  EXPECT_EQ(fry::text::drawnCharacters("P\u0443", ""),
            (std::vector<DrawnCharacter>{{U'P', "Quicksand", true}, {U'\u0443', "Comfortaa", true}}));
  EXPECT_EQ(fry::text::drawnCharacters("\u0644\u0627", ""),
            (std::vector<DrawnCharacter>{{U'\u0644', "Lemonada", true}, {U'\u0627', "Lemonada", true}}));
  const auto box = fry::text::drawnCharacters("a\U0001F369", "");
  ASSERT_EQ(box.size(), 2u);
  EXPECT_FALSE(box[1].drawn) << box[1].family;
  EXPECT_EQ(faceOfLanguage("TranslateClass_ARA"), "Lemonada");
  EXPECT_EQ(faceOfLanguage("LocKORVANT_AR"), "Quicksand");  // Argentinian Spanish
}

}  // namespace
}  // namespace frybloom
