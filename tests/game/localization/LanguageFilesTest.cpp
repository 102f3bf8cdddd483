// The shipped language files, read the way the game reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/localization/LanguageFileResource.h"
#include "game/localization/LocGATELanguages.h"
#include "game/localization/LocKORVANTLanguages.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/TranslateClassKeys.h"
#include "game/localization/TranslateClassLanguages.h"
#include "runtime/base/Utf8.h"
#include "tests/game/localization/LogCapture.h"

namespace frybloom {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

const std::filesystem::path LANG_FOLDER = std::filesystem::path{FRY_SOURCE_ASSETS} / "lang";
// Compared after the carriage return is cut off, so the file's last line must match to the letter.
// Its leading slash also makes keysInOrder pass over it.
constexpr std::string_view END_MARKER = "// end of document DO NOT REMOVE THAT LINE";

std::string rawBytes(std::string_view resource) {
  // Binary mode keeps each CR LF as stored; text mode would hide the CR on Windows. A file that
  // cannot be opened gives an empty string, which expectFileLayout rejects for its missing byte
  // order mark.
  std::ifstream in(LANG_FOLDER / (std::string{resource} + std::string{LANGUAGE_FILE_EXTENSION}),
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string loaded(std::string_view resource) {
  auto text = readLanguageFileResource(LANG_FOLDER, resource);
  // EXPECT, since ASSERT needs a function returning void. The caller then goes on with an empty
  // text, so later failures may only follow from this one.
  EXPECT_TRUE(text.has_value()) << resource;
  return text.value_or("");
}

// BOM first, CR LF on every line, no stray carriage return, the end marker last.
void expectFileLayout(std::string_view resource) {
  const std::string bytes = rawBytes(resource);
  SCOPED_TRACE(std::string{resource});
  ASSERT_TRUE(bytes.starts_with(fry::utf8::BYTE_ORDER_MARK));
  EXPECT_EQ(fry::utf8::toValid(bytes), bytes);
  std::vector<std::string> lines;
  std::size_t start = fry::utf8::BYTE_ORDER_MARK.size();
  // Each pass takes one line up to its LF. After the 3-byte mark, "A=b" with CR LF has start 3 and
  // end 7, the line is 4 characters long with its CR, and start moves to 8. A file closed by a
  // line feed leaves start at its size, so no empty last line is added.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the last line lacks its line feed";
    const std::string line = bytes.substr(start, end - start);
    ASSERT_TRUE(line.ends_with('\r')) << "line without CR: " << line;
    // The first CR must also be the last character, which rules out a second one. The ASSERT above
    // keeps size() - 1 from wrapping on an empty line.
    EXPECT_EQ(line.find('\r'), line.size() - 1) << line;
    lines.push_back(line.substr(0, line.size() - 1));
    start = end + 1;
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), END_MARKER);
}

class TranslateClassFileTest : public ::testing::TestWithParam<LocLanguageRow> {};

TEST_P(TranslateClassFileTest, HasTheFileLayout) { expectFileLayout(GetParam().fileResource); }

TEST_P(TranslateClassFileTest, HoldsEveryKeyAndOnlyTheThreeKnownExtras) {
  testing::LogCapture log;
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(loaded(GetParam().fileResource));
  EXPECT_THAT(log.lines, IsEmpty()) << "the parser complained";
  // The three keys are in the file but not in ALL_KEYS. Their messages may come in any order, but
  // one more or one fewer fails the test.
  EXPECT_THAT(dictionary.checkForError(TranslateClassKeys::ALL_KEYS),
              UnorderedElementsAre("[!!!LOCALISATION ERROR!!!] useless text: IDS_TR_WALLPAPER_SAVED",
                                   "[!!!LOCALISATION ERROR!!!] useless text: IDS_TR_NEW",
                                   "[!!!LOCALISATION ERROR!!!] useless text: IDS_TR_INSTALL"));
}

TEST_P(TranslateClassFileTest, TextsAreTrimmedSingleLines) {
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(loaded(GetParam().fileResource));
  for (const std::string_view key : TranslateClassKeys::ALL_KEYS) {
    // A key without a text becomes an empty string and passes here;
    // HoldsEveryKeyAndOnlyTheThreeKnownExtras covers the presence of keys.
    const auto text = dictionary.getTxt(key).value_or("");
    EXPECT_FALSE(text.starts_with(' ') || text.ends_with(' ')) << key << ": '" << text << "'";
    EXPECT_EQ(text.find('\n'), std::string::npos) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TranslateClassFileTest, ::testing::ValuesIn(TRANSLATE_CLASS_LANGUAGES),
                         [](const ::testing::TestParamInfo<LocLanguageRow>& info) {
                           // GoogleTest accepts letters, digits and underscores here and needs
                           // each name to be unique, so two rows of a table may not share a file
                           // resource.
                           return std::string{info.param.fileResource};
                         });

// The keys of a decoded file's text lines, in file order.
std::vector<std::string> keysInOrder(const std::string& text) {
  std::vector<std::string> keys;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // The size test drops blank lines and single leftover characters, the slash test comment
    // lines. "IDS_TR_NEW=neu" has its '=' at 10 and gives IDS_TR_NEW; a line without '=' is
    // returned whole and so shows up as an unexpected key.
    if (line.size() > 1 && line[0] != '/') keys.push_back(line.substr(0, line.find('=')));
    start = end + 1;
  }
  return keys;
}

class LocKORVANTFileTest : public ::testing::TestWithParam<LocLanguageRow> {};

TEST_P(LocKORVANTFileTest, HasTheFileLayout) { expectFileLayout(GetParam().fileResource); }

TEST_P(LocKORVANTFileTest, HoldsExactlyTheThreeKeysInOrder) {
  const std::string text = loaded(GetParam().fileResource);
  EXPECT_EQ(keysInOrder(text), (std::vector<std::string>{"IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"}));

  testing::LogCapture log;
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(text);
  const std::vector<std::string_view> wanted{"IDS_TR_NEW", "IDS_TR_INSTALL", "IDS_TR_MORE_GAMES"};
  EXPECT_THAT(dictionary.checkForError(wanted), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LocKORVANTFileTest, ::testing::ValuesIn(LOC_KORVANT_LANGUAGES),
                         [](const ::testing::TestParamInfo<LocLanguageRow>& info) {
                           return std::string{info.param.fileResource};
                         });

class LocGATEFileTest : public ::testing::TestWithParam<LocLanguageRow> {};

TEST_P(LocGATEFileTest, HasTheFileLayout) { expectFileLayout(GetParam().fileResource); }

TEST_P(LocGATEFileTest, HoldsExactlyTheGatesKeysAsTrimmedSingleLines) {
  testing::LogCapture log;
  const std::string text = loaded(GetParam().fileResource);
  EXPECT_EQ(keysInOrder(text), (std::vector<std::string>{"IDS_TR_FOR_PARENTS", "IDS_TR_GATE_TAP_ANSWER",
                                                         "IDS_TR_GATE_HOLD_BUTTON", "IDS_TR_GATE_HOLD"}));
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(text);
  EXPECT_THAT(log.lines, IsEmpty()) << "the parser complained";
  // The keys come from the file, whose list the comparison above has checked. Unlike in the game
  // texts, an empty text fails here, and so does a key the dictionary did not take in.
  for (const std::string& key : keysInOrder(text)) {
    const auto shown = dictionary.getTxt(key).value_or("");
    EXPECT_FALSE(shown.empty() || shown.starts_with(' ') || shown.ends_with(' ')) << key << ": '" << shown << "'";
    EXPECT_EQ(shown.find('\n'), std::string::npos) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LocGATEFileTest, ::testing::ValuesIn(LOC_GATE_LANGUAGES),
                         [](const ::testing::TestParamInfo<LocLanguageRow>& info) {
                           return std::string{info.param.fileResource};
                         });

// The gate follows the game by flag label, so every game language needs its row.
TEST(LanguageTablesTest, EveryGameLanguageHasAParentsGateRow) {
  std::set<std::string_view> gateLabels;
  for (const auto& row : LOC_GATE_LANGUAGES) gateLabels.insert(row.iconLabel);
  for (const auto& row : TRANSLATE_CLASS_LANGUAGES) EXPECT_TRUE(gateLabels.contains(row.iconLabel)) << row.iconLabel;
}

TEST(LanguageTablesTest, EveryGameShortCodeHasACrossPromotionRow) {
  // Game rows can share a short code, as en_us and en_uk share EN, so one promotion row serves
  // both. Promotion codes the game lacks do not fail the test.
  std::set<std::string_view> promoCodes;
  for (const auto& row : LOC_KORVANT_LANGUAGES) promoCodes.insert(row.shortCode);
  for (const auto& row : TRANSLATE_CLASS_LANGUAGES) EXPECT_TRUE(promoCodes.contains(row.shortCode)) << row.shortCode;
}

TEST(LanguageFileResourceTest, RefusesNamesThatWouldLeaveTheFolder) {
  // The first name climbs out of the folder and back into it, the second is empty, the third is a
  // plain name. All give the same nullopt, so a caller cannot tell a refused name from an absent
  // file.
  EXPECT_EQ(readLanguageFileResource(LANG_FOLDER, "../lang/TranslateClass_EN"), std::nullopt);
  EXPECT_EQ(readLanguageFileResource(LANG_FOLDER, ""), std::nullopt);
  EXPECT_EQ(readLanguageFileResource(LANG_FOLDER, "TranslateClass_XX"), std::nullopt);
}

TEST(LanguageFileResourceTest, DecodedTextHasNoByteOrderMark) {
  EXPECT_FALSE(loaded("TranslateClass_DE").starts_with(fry::utf8::BYTE_ORDER_MARK));
}

// A key the current language lacks is answered in English.
TEST(CrossPromotionReserveTest, MissingKeyIsAnsweredInEnglish) {
  LocalizationDictionary dictionary;
  std::string german = loaded("LocKORVANT_DE");
  const std::size_t newLine = german.find("IDS_TR_NEW=");
  ASSERT_NE(newLine, std::string::npos);
  // newLine is where the IDS_TR_NEW line starts, not a line break. The count includes the LF: a
  // line starting at 20 with its LF at 34 loses 15 characters.
  german.erase(newLine, german.find('\n', newLine) + 1 - newLine);
  dictionary.parseAndFillDic(german);
  dictionary.reserveDictionary(loaded("LocKORVANT_EN"));

  testing::LogCapture log;
  // Only the erased key is answered from the reserve; the other two stay German although English
  // was loaded after them.
  EXPECT_EQ(dictionary.getTxt("IDS_TR_NEW"), "new");
  EXPECT_EQ(dictionary.getTxt("IDS_TR_INSTALL"), "installieren");
  EXPECT_EQ(dictionary.getTxt("IDS_TR_MORE_GAMES"), "mehr Spiele");
}

}  // namespace
}  // namespace frybloom
