/*
 * Checks which language row a start selects from the stored values and the device language, then
 * runs TranslateClass on the shipped files through first starts, restarts, language changes and
 * text fitting. The table cases call startLanguageIndex directly, while the fixture tests build
 * whole objects on one shared store, so a choice saved by one object is read by the next. Row
 * numbers are positions in TRANSLATE_CLASS_LANGUAGES, so reordering that table changes the
 * expected values throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/localization/LanguageChoice.h"
#include "game/localization/TranslateClass.h"
#include "game/localization/TranslateClassLanguages.h"
#include "runtime/store/KeyValueStore.h"
#include "tests/game/localization/FakeLocField.h"
#include "tests/game/localization/LogCapture.h"
#include "tests/support/TempDir.h"

namespace frybloom {
namespace {

using testing::FakeLocField;
using ::testing::IsEmpty;

// Keeps the order of the shipped table, because startLanguageIndex answers with a position in it.
// The first field stays empty, as these cases pick a row without it.
std::vector<LocLanguage> gameTable() {
  std::vector<LocLanguage> table;
  for (const auto& row : TRANSLATE_CLASS_LANGUAGES) {
    table.push_back({"", std::string{row.iconLabel}, std::string{row.shortCode}, std::string{row.longName}});
  }
  return table;
}

struct StartCase {
  const char* name;
  std::optional<std::string> storedCode;
  std::optional<std::string> storedIcon;
  std::string device;
  std::size_t expected;
};

// GoogleTest finds this through the namespace of StartCase and prints the case name in failures
// instead of the raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartLanguageTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartLanguageTest, PicksTheRow) {
  const auto table = gameTable();
  const auto& c = GetParam();
  EXPECT_EQ(startLanguageIndex(table, {c.storedCode, c.storedIcon}, c.device), c.expected);
}

// A stored code outranks the device and finds the last row carrying it: EN is in rows 0 and 3 and
// gives 3, AR is in 5 and 23 and gives 23. A stored row label picks the exact row, but only if its
// code agrees: AR with es_ar gives 5, AR with fi falls back to 23. An unknown stored code gives 0
// even on a Finnish device. Device codes ignore letter case and region, so pt_BR gives 14.
INSTANTIATE_TEST_SUITE_P(
    Rules, StartLanguageTest,
    ::testing::Values(
        StartCase{"DeviceLanguage", std::nullopt, std::nullopt, "fi", 17},
        StartCase{"DeviceLanguageWithRegion", std::nullopt, std::nullopt, "fi-FI", 17},
        StartCase{"DeviceRegionIsIgnored", std::nullopt, std::nullopt, "pt_BR", 14},
        StartCase{"DeviceLanguageInLowerCase", std::nullopt, std::nullopt, "De", 2},
        StartCase{"UnknownDeviceLanguageGivesTheFirstRow", std::nullopt, std::nullopt, "el", 0},
        StartCase{"EmptyDeviceLanguageGivesTheFirstRow", std::nullopt, std::nullopt, "", 0},
        StartCase{"StoredCodeBeatsTheDevice", "DE", std::nullopt, "fi", 2},
        StartCase{"SharedCodeFindsTheLastRow", "EN", std::nullopt, "fi", 3},
        StartCase{"OlderStoredArgentineCodeFindsArabic", "AR", std::nullopt, "es", 23},
        StartCase{"StoredRowKeepsUsEnglish", "EN", "en_us", "fi", 0},
        StartCase{"StoredRowKeepsArgentineSpanish", "AR", "es_ar", "ar", 5},
        StartCase{"StoredRowThatDisagreesWithTheCodeIsIgnored", "AR", "fi", "fi", 23},
        StartCase{"StoredRowWithoutCodeIsIgnored", std::nullopt, "es_ar", "ar", 23},
        StartCase{"UnknownStoredCodeGivesTheFirstRow", "XX", "xx", "fi", 0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string{info.param.name}; });

TEST(StartLanguageTest, EmptyTableHasNoLanguage) {
  EXPECT_EQ(startLanguageIndex({}, {}, "en"), std::nullopt);
}

// A TranslateClass on the shipped files and a store in a temporary folder.
class TranslateClassTest : public ::testing::Test {
 protected:
  // Each call stands for one start of the game on the same store. The object gets a plain pointer,
  // so it must be gone before the fixture is.
  std::unique_ptr<TranslateClass> make(std::string device) {
    return std::make_unique<TranslateClass>(
        LocalizationServices{std::filesystem::path{FRY_SOURCE_ASSETS} / "lang", store.get(), std::move(device)});
  }
  std::optional<std::string> stored(std::string_view entry) const {
    const auto value = store->get(entry);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
  }

  testing::LogCapture log;
  fry::test::TempDir folder;
  // Declared after folder because it uses its path; members are destroyed in reverse, so the store
  // goes before the folder.
  std::unique_ptr<fry::store::KeyValueStore> store =
      std::make_unique<fry::store::KeyValueStore>(folder.path() / "localization.db");
};

TEST_F(TranslateClassTest, FirstStartOnAFinnishDeviceStoresItsChoice) {
  auto loc = make("fi");
  ASSERT_NE(loc->currentLanguage(), nullptr);
  EXPECT_EQ(loc->currentLanguage()->longName, "Suomi");
  EXPECT_EQ(stored("loc"), "FI");
  EXPECT_EQ(loc->getTxt(TranslateClass::IDS_TR_PLAY), "pelaa");
}

// The picker shows each language as it writes its own name.
TEST_F(TranslateClassTest, LanguagesAreNamedAsTheyWriteThemselves) {
  for (auto [device, name] : {std::pair{"sv", "Svenska"}, {"pl", "Język polski"}, {"fi", "Suomi"}, {"hu", "Magyar"}}) {
    // Each start stores its choice, so without clearing, the code saved for "sv" would outrank
    // "pl" in the next pass.
    ASSERT_TRUE(store->clear()) << "a first start on each device";
    auto loc = make(device);
    ASSERT_NE(loc->currentLanguage(), nullptr) << device;
    EXPECT_EQ(loc->currentLanguage()->longName, name) << device;
  }
}

TEST_F(TranslateClassTest, UnknownDeviceLanguageSelectsAndStoresEnglish) {
  auto loc = make("el");
  EXPECT_EQ(loc->currentLanguage()->iconLabel, "en_us");
  EXPECT_EQ(stored("loc"), "EN");
}

TEST_F(TranslateClassTest, ChosenRowComesBackAtTheNextStart) {
  // The temporary object ends with this statement, so next is a separate start. The code AR alone
  // would bring back Arabic, row 23; es_ar returns only because the row is remembered too.
  make("fi")->changeLang(5);  // Argentine Spanish
  EXPECT_EQ(stored("loc"), "AR");
  auto next = make("fi");
  EXPECT_EQ(next->currentLanguage()->iconLabel, "es_ar");
  EXPECT_EQ(next->getTxt(TranslateClass::IDS_TR_TRY_AGAIN), "probá de nuevo");
}

TEST_F(TranslateClassTest, ValueStoredByAnOlderVersionStillReads) {
  // Only the code is stored, without a row label, so the last EN row is taken.
  ASSERT_TRUE(store->put("loc", "EN"));
  EXPECT_EQ(make("fi")->currentLanguage()->iconLabel, "en_uk");
}

TEST_F(TranslateClassTest, EveryLanguageAnswersThePlayKey) {
  auto loc = make("en");
  // Drops what the construction logged, so that only language changes and lookups count.
  log.lines.clear();
  for (std::size_t i = 0; i < loc->languages().size(); ++i) {
    loc->changeLang(i);
    EXPECT_FALSE(loc->getTxt(TranslateClass::IDS_TR_PLAY).value_or("").empty()) << loc->languages()[i].strFile;
  }
  EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(TranslateClassTest, FirstConstructedIsTheInstance) {
  auto first = make("en");
  auto second = make("de");
  EXPECT_EQ(TranslateClass::instance(), first.get());
  // The second object is still alive but does not take over as the instance.
  first.reset();
  EXPECT_EQ(TranslateClass::instance(), nullptr);
}

TEST_F(TranslateClassTest, MissingKeyShowsTheKeyInTheRequestedCase) {
  auto loc = make("en");
  auto field = FakeLocField::make(400, 60, 20);
  loc->locText(field, "IDS_TR_NOT_A_KEY", 1, true, TranslateClass::CASE_LOW);
  EXPECT_EQ(field->text(), "!!!ids_tr_not_a_key!!!");
}

TEST_F(TranslateClassTest, FieldKeepsTheKeyOfItsFirstCall) {
  auto loc = make("en");
  auto field = FakeLocField::make(400, 60, 20);
  loc->lcTxt(field, TranslateClass::IDS_TR_PLAY, 2, TranslateClass::CASE_UP);
  // Neither the new key nor its case replaces those of the first call, so the field stays at
  // upper-case PLAY.
  loc->lcTxt(field, TranslateClass::IDS_TR_NEXT);
  EXPECT_EQ(field->text(), "PLAY");
}

TEST_F(TranslateClassTest, LanguageChangeRedrawsEveryField) {
  auto loc = make("en");
  auto play = FakeLocField::make(400, 60, 20);
  auto leave = FakeLocField::make(400, 60, 20);
  loc->lcTxt(play, TranslateClass::IDS_TR_PLAY, 2, TranslateClass::CASE_UP);
  loc->lcTxt(leave, TranslateClass::IDS_TR_LEAVE_THE_GAME, 2, TranslateClass::CASE_UP_FIRST);
  EXPECT_EQ(leave->text(), "Do you want to leave the game?");
  // Both fields are written again from their remembered key and case, not from the English text
  // they show.
  loc->changeLang(2);
  EXPECT_EQ(play->text(), "SPIELEN");
  EXPECT_EQ(leave->text(), "Möchtest du das Spiel verlassen?");
}

TEST_F(TranslateClassTest, FieldsGoneWithTheirSceneAreForgotten) {
  auto loc = make("en");
  auto field = FakeLocField::make(400, 60, 20);
  loc->lcTxt(field, TranslateClass::IDS_TR_PLAY);
  // The test still holds the field, so this flag alone marks it as gone. The next language change
  // drops it from the list without writing to it.
  field->isAlive = false;
  loc->changeLang(2);
  EXPECT_EQ(loc->textListSize(), 0u);
  EXPECT_EQ(field->text(), "play");
}

struct SizeCase {
  std::size_t row;
  double expected;
};

// TranslateClassTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LanguageSizeTest : public TranslateClassTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LanguageSizeTest, CorrectionFollowsTheFit) {
  auto loc = make("en");
  loc->changeLang(GetParam().row);
  auto field = FakeLocField::make(600, 60, 20);
  loc->lcTxt(field, TranslateClass::IDS_TR_YES, 1);
  EXPECT_EQ(field->fontSize(), GetParam().expected);  // fitted at 21, the field's size plus one
}

// From the fitted 21, row 16 ends at 19 and rows 7 and 9 at 20; rows 0 and 2 show that a language
// without a correction keeps 21.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageSizeTest,
                         ::testing::Values(SizeCase{16, 21 - 2}, SizeCase{7, 21 - 1}, SizeCase{9, 21 - 1},
                                           SizeCase{0, 21}, SizeCase{2, 21}));

}  // namespace
}  // namespace frybloom
