/*
 * Pins the syntax of the popup script, one level at a time. splitScript separates the top settings
 * from the popup group, parseObj cuts text into named brace blocks and parsePrm cuts a block into
 * quoted pairs. Commands take another path: cutCommandList makes pieces, and each piece is then
 * split as a statement or as an if block whose condition goes through splitCondition. Many cases
 * fix what happens to malformed text, because scripts rely on those exact results.
 */
#include "game/privacy/ScriptSyntax.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace frybloom::popup_script {

// Stands outside the unnamed namespace because argument-dependent lookup searches the namespace of
// Keyed and would not find it inside.
void PrintTo(const Keyed& k, std::ostream* os) { *os << "(" << k.key << ", " << k.body << ")"; }

namespace {

using ::testing::ElementsAre;

TEST(Pairs, KeysAndValuesInTextOrder) {
  EXPECT_THAT(parsePrm("a:'1', b: '2',c:'3'\tdd:'x y'"),
              ElementsAre(Keyed{"a", "1"}, Keyed{"b", "2"}, Keyed{"c", "3"}, Keyed{"dd", "x y"}));
}

TEST(Pairs, KeyAfterALineBreakAloneIsNotFoundUnderItsName) {
  auto pairs = parsePrm("text:'hi'\nsize:'20'");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1].key, "text");  // the leftmost colon before any stop ends the key
  // The space after the line break is a stop, so the backward search for the key ends there and
  // finds "size".
  EXPECT_EQ(parsePrm("text:'hi'\n size:'20'")[1].key, "size");
}

TEST(Pairs, LeftmostColonBeforeTheStopEndsTheKey) {
  EXPECT_THAT(parsePrm(" a:b:'v'"), ElementsAre(Keyed{"a", "v"}));
  // With no colon before the quote the pair is still kept, under an empty key.
  EXPECT_THAT(parsePrm("'v'"), ElementsAre(Keyed{"", "v"}));
}

TEST(Pairs, UnclosedQuoteGivesNoPair) { EXPECT_THAT(parsePrm("a:'1', b:'2"), ElementsAre(Keyed{"a", "1"})); }

TEST(Blocks, TopLevelOnlyWithInnerBlocksKept) {
  EXPECT_THAT(parseObj("popup_group:{ p1:{ txt_a:{ text:'x' } } } tail:{y}"),
              ElementsAre(Keyed{"popup_group", " p1:{ txt_a:{ text:'x' } } "}, Keyed{"tail", "y"}));
}

TEST(Blocks, BracesInsideQuotesStillCountAndUnclosedBlocksAreDropped) {
  // The brace inside the quotes closes block a, so its body ends at the opening quote. Block b is
  // never closed and gives nothing.
  EXPECT_THAT(parseObj("a:{ t:'}' } b:{"), ElementsAre(Keyed{"a", " t:'"}));
  // Closing braces with no open block are skipped and do not upset the depth count.
  EXPECT_THAT(parseObj("}}} a:{1}"), ElementsAre(Keyed{"a", "1"}));
}

TEST(Script, SplitsAtTheFirstPopupGroup) {
  auto parts = splitScript("x:'1' popup_group:{a:{}} popup_group:{}");
  EXPECT_EQ(parts.top, "x:'1' ");
  EXPECT_EQ(parts.group, "popup_group:{a:{}} popup_group:{}");
  EXPECT_TRUE(splitScript("x:'1'").group.empty());
}

struct CutCase {
  const char* label;
  const char* list;
  // These view string literals, which live as long as the program.
  std::vector<std::string_view> pieces;
  bool unclosed = false;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.label; }

class CommandListPieces : public ::testing::TestWithParam<CutCase> {};

TEST_P(CommandListPieces, CutAsTheLanguageSays) {
  // Starts as true so that the call has to write false itself in the cases without an unclosed
  // bracket.
  bool unclosed = true;
  EXPECT_EQ(cutCommandList(GetParam().list, &unclosed), GetParam().pieces);
  EXPECT_EQ(unclosed, GetParam().unclosed);
}

// A semicolon outside brackets ends a piece and stays in it. After a closing bracket the next
// character ends the piece whatever it is, as the x in "]xc=1;" shows. The first character of a
// later piece is not tested, so "a=1;;b=2;" gives "a=1;" and ";b=2;".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandListPieces,
    ::testing::Values(
        CutCase{"TwoStatements", "a=1;b=2;", {"a=1;", "b=2;"}},
        CutCase{"NoTerminatorNoPiece", "goto=game", {}},
        CutCase{"TextAfterTheLastTerminatorIsDropped", "a=1;b=2", {"a=1;"}},
        CutCase{"LeadingSpacesStayInThePiece", " x=1; y=2;", {" x=1;", " y=2;"}},
        CutCase{"IfBlockIsOnePieceWithItsTerminator", "if(a==1)[b=2;c=3;];d=4;", {"if(a==1)[b=2;c=3;];", "d=4;"}},
        CutCase{"NestedBlocks", "if(a==1)[if(b==2)[c=3;];];", {"if(a==1)[if(b==2)[c=3;];];"}},
        CutCase{"FirstCharacterOfALaterPieceIsNotATerminator", "a=1;;b=2;", {"a=1;", ";b=2;"}},
        CutCase{"TheVeryFirstCharacterIsExamined", ";a=1;", {";", "a=1;"}},
        CutCase{"BlockAtTheEndTakesTheRest", "if(a==1)[b=2;]", {"if(a==1)[b=2;]"}},
        CutCase{"AnyCharacterAfterTheBracketEndsThePiece", "if(a==1)[b=2;]xc=1;", {"if(a==1)[b=2;]x", "c=1;"}},
        CutCase{"UnclosedBracketDropsTheRest", "a=1;if(b==1)[c=2;", {"a=1;"}, true},
        CutCase{"Empty", "", {}}));

TEST(Statements, TokensAroundTheFirstEquals) {
  auto s = splitStatement(" int_a = 5 ;");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->left, "int_a");
  EXPECT_EQ(s->right, "5");
  // The left side reaches back from the equals sign to the nearest semicolon, and the right side
  // runs on to the next one, so "x" and "tail" are both left out.
  s = splitStatement("x;;int_b=str_FR;tail");
  EXPECT_EQ(s->left, "int_b");
  EXPECT_EQ(s->right, "str_FR");
  // The split is at the first equals sign, so the second one becomes part of the value.
  s = splitStatement("a==5;");
  EXPECT_EQ(s->left, "a");
  EXPECT_EQ(s->right, "=5");
  s = splitStatement("=;");
  EXPECT_EQ(s->left, "");
  EXPECT_EQ(s->right, "");
  EXPECT_FALSE(splitStatement("goto game;"));
}

struct ConditionCase {
  const char* text;
  const char* left;
  const char* op;
  const char* right;
};

TEST(Conditions, FirstOperatorByPreferenceAtItsFirstOccurrence) {
  // Preference beats position: "a<b==c" splits at == although < comes first. "a=>b" holds no
  // two-character operator, so it splits at > and the equals sign stays on the left.
  const ConditionCase cases[] = {
      {"int_age>=13", "int_age", ">=", "13"}, {"a<=b", "a", "<=", "b"},   {"a != b", "a", "!=", "b"},
      {"a<b==c", "a<b", "==", "c"},           {"a=>b", "a=", ">", "b"},   {"a>b>=c", "a>b", ">=", "c"},
      {" x < 2 ", "x", "<", "2"},              {"a==", "a", "==", ""},
  };
  for (const auto& c : cases) {
    auto got = splitCondition(c.text);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(got->left, c.left) << c.text;
    EXPECT_EQ(got->op, c.op) << c.text;
    EXPECT_EQ(got->right, c.right) << c.text;
  }
  // A single equals sign is an assignment, not a comparison, so no condition is found.
  EXPECT_FALSE(splitCondition("a=b"));
  EXPECT_FALSE(splitCondition(""));
}

TEST(IfBlocks, ConditionAndBodyOrWhatIsWrong) {
  IfBlock b;
  // Inner parentheses and brackets are matched, so the condition keeps "(1)" and the body keeps
  // "[y];".
  ASSERT_EQ(splitIfBlock("if(a==(1))[x=1;[y];];", b), IfProblem::None);
  EXPECT_EQ(b.condition, "a==(1)");
  EXPECT_EQ(b.body, "x=1;[y];");
  // One result per missing part; b is reused here and only the returned problem is looked at.
  EXPECT_EQ(splitIfBlock("[x=1;];", b), IfProblem::NoIf);
  EXPECT_EQ(splitIfBlock("if(a==1)[x=1;", b), IfProblem::UnclosedBracket);
  EXPECT_EQ(splitIfBlock("if[x=1;];", b), IfProblem::NoCondition);
  EXPECT_EQ(splitIfBlock("if(a==1[x=1;];", b), IfProblem::UnclosedParenthesis);
}

}  // namespace
}  // namespace frybloom::popup_script
