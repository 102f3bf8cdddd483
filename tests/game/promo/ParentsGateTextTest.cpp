// The parents' gate speaks the language the game shows at the moment it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/localization/LocGATE.h"
#include "game/localization/TranslateClass.h"
#include "game/promo/ParentsGate.h"
#include "runtime/text/TextField.h"
#include "tests/game/localization/LogCapture.h"
#include "tests/game/promo/PromoTestBed.h"
#include "tests/support/TempDir.h"

namespace frybloom {
namespace {

const std::filesystem::path LANG_FOLDER = std::filesystem::path{FRY_SOURCE_ASSETS} / "lang";

class ParentsGateText : public ::testing::Test {
 protected:
  ParentsGateText() { promo_test::loadPromoAssets(); }
  // The gate's text services are static. A test may have pointed them at a temporary folder that
  // is gone by now, or ended early with its gate still open, so both are put back for the tests
  // that follow.
  ~ParentsGateText() override {
    if (ParentsGate* gate = ParentsGate::current()) gate->close();
    LocGATE::setServices({LANG_FOLDER, nullptr, "en"});
  }

  // The text a field of the gate shows, with the fitting's line breaks read as the spaces they replaced.
  std::string shown(ParentsGate::Kind kind, const std::string& path) {
    // Each call asks for a new gate, because the language is settled at that moment, and closes it
    // before returning. A missing field gives a text naming its path, so the comparison fails with
    // a clear message instead of following a null pointer.
    auto gate = ParentsGate::ask(driver.stage(), kind, [](bool) {}, 1);
    auto* field = dynamic_cast<fry::TextField*>(gate->findPath("panel." + path));
    std::string text = field ? field->text() : "(no field " + path + ")";
    std::replace(text.begin(), text.end(), '\n', ' ');
    gate->close();
    return text;
  }

  static std::size_t gameLanguage(const TranslateClass& game, const std::string& iconLabel) {
    // A label that is not found gives languages().size(), one past the last index.
    const auto& all = game.languages();
    return static_cast<std::size_t>(std::find_if(all.begin(), all.end(), [&](const LocLanguage& l) {
                                      return l.iconLabel == iconLabel;
                                    }) - all.begin());
  }

  testing::LogCapture log;
  fry::HeadlessDriver driver;
};

TEST_F(ParentsGateText, FollowsTheLanguageTheGameShowsNow) {
  using Kind = ParentsGate::Kind;
  LocGATE::setServices({LANG_FOLDER, nullptr, "en"});
  TranslateClass game({LANG_FOLDER, nullptr, "en"});
  const struct {
    const char* gameLanguage;
    Kind kind;
    const char* field;
    const char* text;
  } rows[] = {
      {"en_us", Kind::Sum, "title", "For parents"},
      {"de", Kind::Sum, "title", "Für Eltern"},
      {"de", Kind::Sum, "ask", "Tippen Sie auf die Antwort, um diese Seite zu öffnen:"},
      {"de", Kind::Hold, "ask", "Halten Sie den Knopf 3 Sekunden lang gedrückt, um diese Seite zu öffnen:"},
      {"de", Kind::Hold, "btnHold.holdLabel", "HALTEN"},
      // A change in the game's picker reaches the next gate; Argentine Spanish is not taken for Arabic.
      {"es_ar", Kind::Hold, "ask", "Para abrir esta página, mantenga presionado el botón 3 segundos:"},
      {"ar", Kind::Sum, "title", "للوالدين"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.gameLanguage) + " " + row.field);
    // Just the game's language changes here. The gate's own services were set to "en" above and
    // ask() is passed no language, so a German title shows that the gate follows the game's choice
    // by itself.
    game.changeLang(gameLanguage(game, row.gameLanguage));
    EXPECT_EQ(shown(row.kind, row.field), row.text);
  }
}

TEST_F(ParentsGateText, AKeyTheLanguageLacksIsShownInEnglish) {
  fry::test::TempDir folder;
  std::filesystem::copy_file(LANG_FOLDER / "LocGATE_EN.txt", folder.path() / "LocGATE_EN.txt");
  {
    // This German file holds a single key. The inner block closes the stream, so the text is on
    // disk before the gate's services are pointed at the folder.
    std::ofstream german(folder.path() / "LocGATE_DE.txt", std::ios::binary | std::ios::trunc);
    german << "\xEF\xBB\xBFIDS_TR_FOR_PARENTS=F\xC3\xBCr Eltern\r\n\r\n// end of document DO NOT REMOVE THAT LINE\r\n";
  }
  LocGATE::setServices({folder.path(), nullptr, "en"});
  TranslateClass game({LANG_FOLDER, nullptr, "de"});
  game.changeLang(gameLanguage(game, "de"));
  EXPECT_EQ(shown(ParentsGate::Kind::Sum, "title"), "Für Eltern");
  // The fallback works key by key: the title above is German, while this prompt and the hold label
  // come from the English file.
  EXPECT_EQ(shown(ParentsGate::Kind::Sum, "ask"), "To open this page, tap the answer:");
  EXPECT_EQ(shown(ParentsGate::Kind::Hold, "btnHold.holdLabel"), "HOLD");
}

}  // namespace
}  // namespace frybloom
