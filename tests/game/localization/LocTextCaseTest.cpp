/*
 * Runs each sample text through two sets of letter-case rules, the game's and the
 * cross-promotion's, and compares both results with one table row. The two sets agree on raising
 * and lowering whole texts but differ on first letters, so a row holds two expected values. A
 * change to one set should move only its own column.
 */
#include "game/localization/LocTextCase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace frybloom {
namespace {

// One row feeds both tests. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct CaseCase {
  const char* name;
  std::string text;
  std::string_view option;
  std::string game;   // the game's rules
  std::string promo;  // the cross-promotion rules
};

// GoogleTest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const CaseCase& c, std::ostream* os) { *os << c.name; }

class TextCaseTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(TextCaseTest, GameRules) { EXPECT_EQ(applyGameTextCase(GetParam().text, GetParam().option), GetParam().game); }

TEST_P(TextCaseTest, CrossPromotionRules) {
  EXPECT_EQ(applyPromoTextCase(GetParam().text, GetParam().option), GetParam().promo);
}

using C = LocTextCase;
// In the game, the first-letter rule looks for the first word starting with a small unaccented
// Latin letter: "OK then" becomes "OK Then", and Cyrillic stays as it is. The promo rule considers
// only the first word, so "OK then" is unchanged, yet it does raise Cyrillic and accented
// initials. Tabs and line breaks separate words for the game but not for the promo.
INSTANTIATE_TEST_SUITE_P(
    Options, TextCaseTest,
    ::testing::Values(
        CaseCase{"UpFirstRaisesTheFirstWord", "do you want to leave the game?", C::CASE_UP_FIRST,
                 "Do you want to leave the game?", "Do you want to leave the game?"},
        CaseCase{"UpFirstSkipsACapitalToTheNextWord", "OK then", C::CASE_UP_FIRST, "OK Then", "OK then"},
        CaseCase{"UpFirstLeavesCyrillicInTheGame", "хочешь выйти?", C::CASE_UP_FIRST, "хочешь выйти?",
                 "Хочешь выйти?"},
        CaseCase{"UpFirstPassesAnOpeningMark", "¿quieres salir?", C::CASE_UP_FIRST, "¿quieres Salir?",
                 "¿quieres salir?"},
        CaseCase{"UpFirstAfterLeadingSpaces", "  tap here", C::CASE_UP_FIRST, "  Tap here", "  Tap here"},
        CaseCase{"UpFirstTabSeparatesOnlyInTheGame", "\tgo on", C::CASE_UP_FIRST, "\tGo on", "\tgo on"},
        CaseCase{"UpFirstWithoutWordInitials", "123 !!", C::CASE_UP_FIRST, "123 !!", "123 !!"},
        CaseCase{"UpFirstAllRaisesEveryWord", "play more games", C::CASE_UP_FIRST_ALL, "Play More Games",
                 "Play More Games"},
        CaseCase{"UpFirstAllLineBreakSeparatesOnlyInTheGame", "one\ntwo three", C::CASE_UP_FIRST_ALL,
                 "One\nTwo Three", "One\ntwo Three"},
        CaseCase{"UpFirstAllAccentedInitial", "écris ici", C::CASE_UP_FIRST_ALL, "écris Ici", "Écris Ici"},
        CaseCase{"UpCoversLatinExtended", "zażółć gęślą", C::CASE_UP, "ZAŻÓŁĆ GĘŚLĄ", "ZAŻÓŁĆ GĘŚLĄ"},
        CaseCase{"UpCoversCyrillic", "ещё игры", C::CASE_UP, "ЕЩЁ ИГРЫ", "ЕЩЁ ИГРЫ"},
        CaseCase{"UpSpellsSharpSAsTwoLetters", "schließen", C::CASE_UP, "SCHLIESSEN", "SCHLIESSEN"},
        CaseCase{"UpLeavesCaselessScripts", "更多游戏 العب", C::CASE_UP, "更多游戏 العب", "更多游戏 العب"},
        CaseCase{"LowOfAMissingKey", "!!!IDS_TR_X!!!", C::CASE_LOW, "!!!ids_tr_x!!!", "!!!ids_tr_x!!!"},
        CaseCase{"LowCoversTurkishDottedCapital", "İZMİR", C::CASE_LOW, "izmir", "izmir"},
        CaseCase{"NoChangesNothing", "mehr Spiele", C::CASE_NO, "mehr Spiele", "mehr Spiele"},
        CaseCase{"UnknownOptionChangesNothing", "mehr Spiele", "caseWeird", "mehr Spiele", "mehr Spiele"}),
    [](const ::testing::TestParamInfo<CaseCase>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace frybloom
