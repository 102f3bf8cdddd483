/*
 * Pins down how language file text becomes a key table and how lookups behave when a key is
 * missing. Parsing fills the main table, a second text can fill a reserve table, and getTxt asks
 * the main one first. Misses and malformed lines go to the debug log, which the tests capture to
 * compare exact messages. The last tests compare a list of keys with the table in both directions.
 */
#include "game/localization/LocalizationDictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/localization/LogCapture.h"

namespace frybloom {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts with a slash, so the parser skips it as a comment. Placed last, it keeps the final text
// line from being the one without a carriage return.
const std::string END_LINE = "// end of document DO NOT REMOVE THAT LINE\r\n";

// An expected value of nullopt means the lookup must find nothing, which covers skipped lines and
// empty texts alike.
struct ParseCase {
  const char* name;
  std::string file;
  std::string key;
  std::optional<std::string> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, LooksUpTheKeyAsParsed) {
  // Keeps the messages of rows that expect a miss out of the test output.
  testing::LogCapture log;
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(GetParam().file);
  EXPECT_EQ(dictionary.getTxt(GetParam().key), GetParam().expected);
}

// A line loses its last character, normally the carriage return, so "IDS_A=hello" without one
// yields "hell". Length is counted before that cut and in characters: "X=y" plus the return makes
// four and is skipped, "XY=z" makes five and is read, and "X=ü" is skipped although it takes five
// bytes. In the last row the literal is split after \xFF because the following b would otherwise
// be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    LanguageFileLines, ParseTest,
    ::testing::Values(
        ParseCase{"CrLfLineKeepsTheWholeText", "IDS_A=hello there\r\n" + END_LINE, "IDS_A", "hello there"},
        ParseCase{"LastLineWithoutCarriageReturnLosesItsLastCharacter", "IDS_A=hello", "IDS_A", "hell"},
        ParseCase{"LostLastCharacterIsAWholeCharacterNotAByte", "IDS_A=grüß", "IDS_A", "grü"},
        ParseCase{"ByteOrderMarkIsNotPartOfTheFirstKey", "\xEF\xBB\xBFIDS_A=play\r\n" + END_LINE, "IDS_A", "play"},
        ParseCase{"ByteOrderMarkIsGoneFromTheKeyItself", "\xEF\xBB\xBFIDS_A=play\r\n",
                  "\xEF\xBB\xBFIDS_A", std::nullopt},
        ParseCase{"FurtherEqualsSignsBelongToTheText", "A=b=c\r\n", "A", "b=c"},
        ParseCase{"LineStartingWithSpaceIsAComment", " IDS_A=text\r\n", " IDS_A", std::nullopt},
        ParseCase{"LineStartingWithSlashIsAComment", "/IDS_A=text\r\n", "/IDS_A", std::nullopt},
        ParseCase{"BackslashBecomesALineBreak", "K=ab\\cd\r\n", "K", "ab\ncd"},
        ParseCase{"EveryBackslashBecomesALineBreak", "K=a\\\\b\\\r\n", "K", "a\n\nb\n"},
        ParseCase{"FourCharacterLineIsSkipped", "X=y\r\n", "X", std::nullopt},
        ParseCase{"FiveCharacterLineIsRead", "XY=z\r\n", "XY", "z"},
        ParseCase{"LengthCountsCharactersNotBytes", "X=ü\r\n", "X", std::nullopt},
        ParseCase{"KeyIsNotTrimmed", "KEY =v a\r\n", "KEY ", "v a"},
        ParseCase{"KeyIsNotTrimmedSoTheBareKeyIsMissing", "KEY =v a\r\n", "KEY", std::nullopt},
        ParseCase{"LaterLineReplacesEarlierText", "K=first\r\nK=second\r\n", "K", "second"},
        ParseCase{"EmptyTextCountsAsAbsent", "ABCD=\r\n", "ABCD", std::nullopt},
        ParseCase{"LineWithoutEqualsDoesNotStopParsing", "no equals here\r\nK=after\r\n", "K", "after"},
        ParseCase{"LoneLineFeedsAreEmptyLines", "\n\n\nK=vw\r\n\n", "K", "vw"},
        ParseCase{"InvalidBytesDoNotHideTheirLine", "K=a\xFF" "b\r\n", "K", "a\xEF\xBF\xBD" "b"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string{info.param.name}; });

TEST(LocalizationDictionaryTest, ParsingAgainEmptiesTheTable) {
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic("OLD=text\r\n");
  dictionary.parseAndFillDic("NEW=text\r\n");
  testing::LogCapture log;
  EXPECT_EQ(dictionary.getTxt("OLD"), std::nullopt);
  EXPECT_EQ(dictionary.getTxt("NEW"), "text");
  EXPECT_EQ(dictionary.textCount(), 1u);
}

TEST(LocalizationDictionaryTest, LineWithoutEqualsIsLoggedWithItsNumber) {
  testing::LogCapture log;
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic("\xEF\xBB\xBF// title\r\nK=v\r\nno equals here\r\n" + END_LINE);
  EXPECT_THAT(log.lines, ElementsAre("[!!!LOCALISATION ERROR!!!] sign '=' not exist in line:3"));
}

TEST(LocalizationDictionaryTest, MissingKeyIsLogged) {
  testing::LogCapture log;
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic("K=v\r\n");
  EXPECT_EQ(dictionary.getTxt("IDS_TR_NOPE"), std::nullopt);
  EXPECT_THAT(log.lines, ElementsAre("[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: IDS_TR_NOPE"));
}

TEST(LocalizationDictionaryTest, ReserveAnswersMissingAndEmptyKeys) {
  testing::LogCapture log;
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic("HERE=local\r\nEMPTY=\r\n");
  dictionary.reserveDictionary("\xEF\xBB\xBFHERE=reserve\r\nEMPTY=filled\r\nGONE=from reserve\r\n");
  EXPECT_EQ(dictionary.getTxt("HERE"), "local");
  EXPECT_EQ(dictionary.getTxt("GONE"), "from reserve");
  // The main table has this key with an empty text, which counts as a miss, so the reserve is
  // asked.
  EXPECT_EQ(dictionary.getTxt("EMPTY"), "filled");
  // Missing from both tables, so it is logged twice, once by each.
  EXPECT_EQ(dictionary.getTxt("NOWHERE"), std::nullopt);
  // The main table logs its miss even when the reserve answers.
  EXPECT_THAT(log.lines, ElementsAre("[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: GONE",
                                     "[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: EMPTY",
                                     "[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: NOWHERE",
                                     "[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: NOWHERE"));
}

// The second reserve text replaces the first, so a key found only in the first is gone.
TEST(LocalizationDictionaryTest, ReserveIsRefilledNotMerged) {
  testing::LogCapture log;
  LocalizationDictionary dictionary;
  dictionary.reserveDictionary("FIRST=one\r\n");
  dictionary.reserveDictionary("SECOND=two\r\n");
  EXPECT_EQ(dictionary.getTxt("FIRST"), std::nullopt);
  EXPECT_EQ(dictionary.getTxt("SECOND"), "two");
}

TEST(LocalizationDictionaryTest, CheckForErrorReportsDuplicatesAbsentAndUselessTexts) {
  LocalizationDictionary dictionary;
  // With its carriage return, the C line has only three characters, too short to be read, so C
  // counts as absent.
  dictionary.parseAndFillDic("A=alpha\r\nC=\r\nD=delta\r\n");
  const std::vector<std::string_view> keys{"A", "B", "A", "C", "A"};
  testing::LogCapture log;
  const auto reported = dictionary.checkForError(keys);
  // The order matches a walk from the last key to the first, followed by the texts no key asks
  // for. Three A entries give two duplicate reports, since the earliest has no other before it.
  EXPECT_THAT(reported, ElementsAre("[!!!LOCALISATION ERROR!!!] same constant value: A A",
                                    "[!!!LOCALISATION ERROR!!!] text absent for constant: C",
                                    "[!!!LOCALISATION ERROR!!!] same constant value: A A",
                                    "[!!!LOCALISATION ERROR!!!] text absent for constant: B",
                                    "[!!!LOCALISATION ERROR!!!] useless text: D"));
  // The capture starts after parsing, so it holds just what checkForError logged, which must equal
  // what it returned.
  EXPECT_EQ(log.lines, reported);
}

TEST(LocalizationDictionaryTest, CheckForErrorIsQuietWhenKeysAndTableAgree) {
  LocalizationDictionary dictionary;
  dictionary.parseAndFillDic("A=alpha\r\nB=beta\r\n");
  // Listed in another order than the file, to show that order alone is no error.
  const std::vector<std::string_view> keys{"B", "A"};
  testing::LogCapture log;
  EXPECT_THAT(dictionary.checkForError(keys), IsEmpty());
  EXPECT_THAT(log.lines, IsEmpty());
}

}  // namespace
}  // namespace frybloom
