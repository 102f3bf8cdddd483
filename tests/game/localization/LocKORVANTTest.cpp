/*
 * Checks which language and which texts LocKORVANT ends up with when it shares a key-value store
 * with TranslateClass. Both take their services from the fixture, so a choice the game makes
 * reaches the promo through the same database. Construction order therefore matters: tests that
 * need a game choice build or switch the game object before the promo reads the store. The
 * remaining tests cover the fallback to English, the letter-case rule and the list of area fields.
 */
#include "game/localization/LocKORVANT.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/localization/TranslateClass.h"
#include "runtime/store/KeyValueStore.h"
#include "tests/game/localization/FakeLocField.h"
#include "tests/game/localization/LogCapture.h"
#include "tests/support/TempDir.h"

namespace frybloom {
namespace {

using testing::FakeLocField;

const std::filesystem::path LANG_FOLDER = std::filesystem::path{FRY_SOURCE_ASSETS} / "lang";

class LocKORVANTTest : public ::testing::Test {
 protected:
  // Passes the store as a plain pointer, so the fixture keeps ownership and objects built from
  // these services must not outlive the test.
  LocalizationServices services(std::string device, std::filesystem::path langFolder = LANG_FOLDER) {
    return {std::move(langFolder), store.get(), std::move(device)};
  }

  testing::LogCapture log;
  fry::test::TempDir folder;
  // Declared after the folder, so it is destroyed first and the database goes before the directory
  // that holds it.
  std::unique_ptr<fry::store::KeyValueStore> store =
      std::make_unique<fry::store::KeyValueStore>(folder.path() / "localization.db");
};

TEST_F(LocKORVANTTest, CzechDeviceGetsTheCzechFile) {
  LocKORVANT promo(services("cs"));
  EXPECT_EQ(promo.getTxt(LocKORVANT::IDS_TR_MORE_GAMES), "další hry");
}

// Same device code as the test above, but a TranslateClass has already run on the shared store,
// and that alone turns Czech into en_us.
TEST_F(LocKORVANTTest, CzechDeviceGetsEnglishOnceTheGameHasChosen) {
  TranslateClass game(services("cs"));
  LocKORVANT promo(services("cs"));
  EXPECT_EQ(promo.currentLanguage()->iconLabel, "en_us");
  EXPECT_EQ(promo.getTxt(LocKORVANT::IDS_TR_INSTALL), "install");
}

TEST_F(LocKORVANTTest, MissingKeyIsAnsweredInEnglish) {
  fry::test::TempDir lang;
  for (const auto& entry : std::filesystem::directory_iterator(LANG_FOLDER)) {
    std::filesystem::copy_file(entry.path(), lang.path() / entry.path().filename());
  }
  {
    // Truncation replaces the copied German file with a single key. The inner block closes the
    // stream, so the text is on disk before the promo reads it.
    std::ofstream german(lang.path() / "LocKORVANT_DE.txt", std::ios::binary | std::ios::trunc);
    german << "\xEF\xBB\xBFIDS_TR_MORE_GAMES=mehr Spiele\r\n// end of document DO NOT REMOVE THAT LINE\r\n";
  }
  LocKORVANT promo(services("de", lang.path()));
  auto field = FakeLocField::make(400, 60, 20);
  promo.lcTxt(field, LocKORVANT::IDS_TR_NEW, 1, LocKORVANT::CASE_UP);
  EXPECT_EQ(field->text(), "NEW");
  EXPECT_EQ(promo.getTxt(LocKORVANT::IDS_TR_MORE_GAMES), "mehr Spiele");
}

TEST_F(LocKORVANTTest, FirstLetterRuleCoversEveryScript) {
  TranslateClass game(services("ru"));
  LocKORVANT promo(services("ru"));
  auto gameField = FakeLocField::make(400, 60, 20);
  auto promoField = FakeLocField::make(400, 60, 20);
  game.lcTxt(gameField, TranslateClass::IDS_TR_MORE_GAMES, 1, TranslateClass::CASE_UP_FIRST);
  promo.lcTxt(promoField, LocKORVANT::IDS_TR_MORE_GAMES, 1, LocKORVANT::CASE_UP_FIRST);
  EXPECT_EQ(gameField->text(), "ещё игры");
  EXPECT_EQ(promoField->text(), "Ещё игры");
}

TEST_F(LocKORVANTTest, FollowsTheGamesPickerWhenShownAgain) {
  TranslateClass game(services("en"));
  LocKORVANT promo(services("en"));
  int changes = 0;
  promo.changeLangEvent = [&changes] { ++changes; };
  auto field = FakeLocField::make(400, 60, 20);
  promo.lcTxt(field, LocKORVANT::IDS_TR_MORE_GAMES);

  // The switch reaches the promo only through the store, so its field changes once the cookies are
  // loaded again.
  game.changeLang(2);  // Deutsch
  promo.loadCookiesOrUseOSlangOrSetDefault();
  EXPECT_EQ(field->text(), "mehr Spiele");
  EXPECT_EQ(changes, 1);
}

TEST_F(LocKORVANTTest, ArgentineSpanishStaysSpanishHere) {
  TranslateClass game(services("en"));
  game.changeLang(5);
  LocKORVANT promo(services("en"));
  EXPECT_EQ(promo.currentLanguage()->iconLabel, "es_ar");
}

TEST_F(LocKORVANTTest, RemovedAreaFieldIsNotRefitted) {
  LocKORVANT promo(services("en"));
  auto field = FakeLocField::make(400, 60, 20);
  promo.writeInArea(field, "banner", 1, 20);
  promo.removeTextFieldFromRedrawList(field);
  EXPECT_EQ(promo.areaListSize(), 0u);
}

}  // namespace
}  // namespace frybloom
