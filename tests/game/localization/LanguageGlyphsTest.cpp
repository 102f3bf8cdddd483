// Every text of every language file, in every case it can be shown in, is
// drawn by the shipped fonts without a missing-glyph box. Fields are shown
// bold and carry no language of their own, so neither does the check.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/localization/LanguageFileResource.h"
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

// The check itself sees a box: a character no shipped font has.
TEST(LanguageGlyphsCheckTest, SeesACharacterNoFontHas) {
  EXPECT_GT(fry::text::missingGlyphs("play \U0001F369", ""), 0);
}

}  // namespace
}  // namespace frybloom
