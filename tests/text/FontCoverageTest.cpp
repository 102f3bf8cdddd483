#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/text/FontCheck.h"
#include "runtime/text/FontSetup.h"

namespace {

using fry::text::fontFamiliesUsed;
using fry::text::missingGlyphs;

struct Sample {
  const char* lang;
  const char* text;
};

// The game's own words in the languages it ships, plus the letters that trip fonts up.
const std::vector<Sample> kSamples = {
    {"ar", "هل تريد مغادرة اللعبة؟ لا نعم ١٢٣"},
    {"th", "คุณต้องการออกจากเกมหรือไม่ ใช่ ไม่ใช่ กำลังโหลด"},
    {"hi", "क्या आप खेल छोड़ना चाहते हैं? हाँ नहीं लोड हो रहा है"},
    {"zh-cn", "你想离开游戏吗？是 否 加载中 请稍候"},
    {"ja", "ゲームを終了しますか？はい いいえ 読み込み中"},
    {"ko", "게임을 종료하시겠습니까? 예 아니요 로딩 중"},
    {"ru", "Вы хотите выйти из игры? Да Нет Загрузка Ёё"},
    {"uk", "Ви хочете вийти з гри? Так Ні Завантаження ЇїЄєІіҐґ"},
    {"el", "Θέλετε να φύγετε από το παιχνίδι; Ναι Όχι ΐΰ"},
    {"tr", "Oyundan çıkmak istiyor musunuz? Evet Hayır İıĞğŞş"},
    {"vi", "Bạn có muốn rời khỏi trò chơi không? Có Không Đang tải ỗữặ"},
    {"pl", "Czy chcesz opuścić grę? Tak Nie ąćęłńóśźż"},
    {"de", "Möchtest du das Spiel verlassen? Ja Nein ß ÄÖÜ"},
    {"fr", "Voulez-vous quitter le jeu ? Oui Non œ « » ç"},
    {"hu", "Ki akarsz lépni a játékból? Igen Nem őű"},
};

TEST(FontCoverage, EveryShippedLanguageDrawsWithoutMissingGlyphs) {
  for (bool bold : {true, false})
    for (const Sample& s : kSamples)
      EXPECT_EQ(missingGlyphs(s.text, s.lang, bold), 0) << s.lang << (bold ? " bold" : " regular") << ": " << s.text;
}

TEST(FontCoverage, AMissingGlyphIsCounted) {
  // Linear B is in none of our fonts.
  EXPECT_EQ(missingGlyphs("a\U00010000b\U00010001", "en"), 2);
}

// The fallback order is ours, not the machine's: each script lands on the font chosen for it.
TEST(FontCoverage, EachScriptUsesItsFontFromTheFallbackList) {
  struct Case {
    const char* lang;
    const char* text;
    std::vector<std::string> families;
  };
  const std::vector<Case> cases = {
      {"en", "Play more games", {"Quicksand"}},
      {"tr", "Oyun İıĞğ", {"Quicksand"}},
      {"vi", "Đang tải", {"Quicksand"}},
      {"ru", "Играть", {"Comfortaa"}},
      {"el", "Παιχνίδι", {"Comfortaa"}},
      {"ar", "اللعبة", {"Lemonada"}},
      {"th", "เกม", {"Noto Sans Thai"}},
      {"hi", "खेल", {"Noto Sans Devanagari"}},
      {"zh-cn", "游戏", {"WenQuanYi Micro Hei"}},
      {"ja", "ゲーム", {"WenQuanYi Micro Hei"}},
      {"ko", "게임", {"WenQuanYi Micro Hei"}},
      {"ru", "Play Играть", {"Quicksand", "Comfortaa"}},
  };
  for (const Case& c : cases) EXPECT_EQ(fontFamiliesUsed(c.text, c.lang), c.families) << c.lang << ": " << c.text;
}

TEST(FontCoverage, FontsOutsideOurListAreNotSeenEvenWhenInstalled) {
  // Noto Serif and DejaVu sit on the machine; only the configured files exist for us.
  for (const char* font : {"_sans", "Arial", "Noto Serif", "DejaVu Sans"})
    EXPECT_EQ(fontFamiliesUsed("Accept", "en", true, font), std::vector<std::string>{"Quicksand"}) << font;
  EXPECT_EQ(fontFamiliesUsed("Accept", "en", true, "Noto Sans"), std::vector<std::string>{"Noto Sans"});
}

}  // namespace

namespace {

// A configuration of our format without the display font: everything Latin falls to the next face, Comfortaa.
std::string configWithoutQuicksand() {
  std::string conf = fry::text::builtInFontConfig();
  for (const char* line : {"<glob>*/quicksand/Quicksand-Regular.ttf</glob>", "<glob>*/quicksand/Quicksand-Bold.ttf</glob>"})
    conf.erase(conf.find(line), std::string(line).size());
  return conf;
}

TEST(FontSetupDeathTest, AnotherConfigurationFileIsUsedWhenGivenFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no font map yet
  std::string path = ::testing::TempDir() + "fry-fonts-test.conf";
  {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::string conf = configWithoutQuicksand();
    std::fwrite(conf.data(), 1, conf.size(), f);
    std::fclose(f);
  }
  EXPECT_EXIT(
      {
        bool taken = fry::text::useFontConfigFile(path);
        bool next = fontFamiliesUsed("Play", "en") == std::vector<std::string>{"Comfortaa"};
        bool fixed = !fry::text::useFontConfigFile("/nonexistent.conf");
        std::exit(taken && next && fixed ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  std::remove(path.c_str());
}

}  // namespace
