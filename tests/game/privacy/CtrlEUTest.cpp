/*
 * Exercises the script interpreter by itself, with hooks that count or supply what a controller
 * would. A script given to parse is split into path assignments, start commands and the popup
 * group, while command text goes through parseCmdList, which runs statements and if blocks and may
 * open or close popups. Results are read from the value table, from elements found by their
 * handles, from the store and from the log, where malformed input ends up as a diagnostic. While
 * int_agree is null, parse shows the first popup and keeps the script as the settings script, so
 * many tests depend on leaving it unset.
 */
#include "game/privacy/CtrlEU.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/privacy/BuiltInScripts.h"
#include "game/privacy/elements/PubEf.h"
#include "game/privacy/elements/PubPopup.h"
#include "runtime/display/Clip.h"
#include "tests/game/privacy/PrivacyTestBed.h"

namespace frybloom {
namespace {

using testing::LogLines;

// An interpreter on a headless stage, with its own store and counters for what it asks of
// its controller.
class CtrlEUTest : public ::testing::Test {
 protected:
  // Hooks capture the fixture and read its members at each call, so a test can change popupSize or
  // screen later and the next parse sees it. The stores take the path of the temporary folder,
  // which is why folder is declared before them.
  CtrlEUTest() : stores(folder.path) {
    CtrlEU::Hooks hooks;
    hooks.formsClosed = [this] { ++formsClosed; };
    hooks.openPrivacy = [this] { ++privacyOpened; };
    hooks.popupSize = [this] { return popupSize; };
    hooks.screenSize = [this] { return screen; };
    hooks.store = [this]() -> fry::store::KeyValueStore& { return stores.open("pubEU"); };
    hooks.httpGet = http.getter();
    hooks.consentBase = "https://consent.test/";
    ctrl = CtrlEU::create(std::move(hooks));
    ctrl->setPosition(640, 384);
    driver.stage().addChild(ctrl);
  }

  // Parses with int_agree null (the forms are shown).
  void run(const std::string& script) { ctrl->parse(script); }
  GlobalValue val(const char* name) { return ctrl->getVal(name); }
  // Null means either that no element has the handle or that the element is not a PubEf.
  PubEf* el(const char* handle) { return dynamic_cast<PubEf*>(ctrl->element(handle)); }

  // Declared first, so the driver and its stage exist before the interpreter and outlive it.
  fry::HeadlessDriver driver;
  testing::TempFolder folder;
  fry::store::Stores stores;
  testing::FakeHttp http;
  std::shared_ptr<CtrlEU> ctrl;
  std::pair<double, double> screen{1280, 768};
  double popupSize = 1;
  int formsClosed = 0;
  int privacyOpened = 0;
};

TEST_F(CtrlEUTest, BuiltInSettingsScriptHidesTheButtonKeepsTheAnswersAndClosesTheForms) {
  const nlohmann::json answers{{"int_agree", 1}, {"int_iba", 0}, {"int_coppa", 1}, {"int_age", 9}, {"int_callback", 1}};
  ctrl->dicVal().assignJson(answers);
  ctrl->btnMainConsent()->setScaleX(1);
  run(std::string(BUILT_IN_SETTINGS_SCRIPT));
  EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 0);
  // The whole table is compared, so hiding the button through its scaleX path must not add an
  // int_btn_consent entry. The statement btnMainConsent=... does write one.
  EXPECT_EQ(ctrl->dicVal().toJson(), answers);
  EXPECT_EQ(formsClosed, 1);
  // The forms-closed step saved the table, the due report still due.
  auto level = stores.open("pubEU").get("level");
  ASSERT_TRUE(level);
  EXPECT_EQ(*level, answers);
}

TEST_F(CtrlEUTest, ParsingWhileNotAgreedKeepsTheScriptAsTheSettingsScript) {
  const std::string script = "onStart:'int_a=1;'";
  run(script);
  EXPECT_EQ(ctrl->defaultSettingsData, script);
  EXPECT_EQ(stores.open("pubEU").get("defaultSettingsData"), nlohmann::json(script));
  // From here the script is still parsed but no longer kept, so the stored settings script cannot
  // be replaced after agreement.
  ctrl->setVal("int_agree", 1);
  run("onStart:'int_a=2;'");
  EXPECT_EQ(ctrl->defaultSettingsData, script);
}

struct StatementCase {
  const char* label;
  const char* commands;
  const char* name;
  GlobalValue expected;
};
// GoogleTest finds this overload by argument lookup and prints the label for a failing case
// instead of the raw bytes.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.label; }

class Statements : public CtrlEUTest, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(Statements, StoreWhatTheValueFormSays) {
  ctrl->setVal("int_twelve", 12);
  ctrl->parseCmdList(GetParam().commands);
  GlobalValue got = val(GetParam().name);
  EXPECT_EQ(got, GetParam().expected) << got.text();
}

// The form of the right side decides its type. str_ is stripped and the rest is text, so
// str_b=str_a stores "a" and never reads str_a. A number starts with a digit or a dot, so -1 is
// looked up as a global, is not found, and turns the 7 into null. cmd_ puts back the semicolon
// that splitting removed. Text without any semicolon runs nothing.
INSTANTIATE_TEST_SUITE_P(
    ValueForms, Statements,
    ::testing::Values(
        StatementCase{"NullTokenIsAnUnsetGlobal", "int_age=5; int_age=null;", "int_age", GlobalValue()},
        StatementCase{"StrPrefixIsText", "str_country=str_FR;", "str_country", "FR"},
        StatementCase{"TrueIsBoolean", "bol_a=true;", "bol_a", true},
        StatementCase{"FalseIsBoolean", "bol_a=false;", "bol_a", false},
        StatementCase{"DigitsAreNumbers", "num_a=2.5;", "num_a", 2.5},
        StatementCase{"LeadingDotIsANumber", "num_a=.5;", "num_a", 0.5},
        StatementCase{"NameIsAGlobalValue", "int_b=int_twelve;", "int_b", 12},
        StatementCase{"MinusOneIsAGlobalName", "int_b=7; int_b=-1;", "int_b", GlobalValue()},
        StatementCase{"CmdPrefixAppendsASemicolon", "str_c=cmd_goto=game;", "str_c", "goto=game;"},
        StatementCase{"StrGlobalCannotBeRead", "str_a=str_x; str_b=str_a;", "str_b", "a"},
        StatementCase{"UnknownHandleStoresThePathAsAGlobal", "nobody.int_q=3;", "int_q", 3},
        StatementCase{"UnknownHandleReadsNull", "int_q=4; int_q=nobody.x;", "int_q", GlobalValue()},
        StatementCase{"ThisReadsThePopupContainer", "num_s=this.scaleY;", "num_s", 1.0},
        StatementCase{"PiecesRunInOrder", " int_a=1; int_a=2; int_a=3;", "int_a", 3},
        StatementCase{"WithoutSemicolonNothingRuns", "int_a=1", "int_a", GlobalValue()},
        StatementCase{"OnePieceRunsTheWholeText", "int_a=1; trailing", "int_a", 1}));

struct ConditionCase {
  const char* label;
  const char* condition;
  bool holds;
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.label; }

class Conditions : public CtrlEUTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, GateTheBlock) {
  ctrl->setVal("int_13", 13);
  ctrl->setVal("str_x", "abc");
  ctrl->parseCmdList(std::string("if(") + GetParam().condition + ")[int_ran=1;];");
  // A condition that fails leaves int_ran unset, so the expected value is null and not 0.
  EXPECT_EQ(val("int_ran"), GetParam().holds ? GlobalValue(1) : GlobalValue());
}

INSTANTIATE_TEST_SUITE_P(
    SixOperators, Conditions,
    ::testing::Values(ConditionCase{"EqualNumbersAsText", "int_13==13", true},
                      ConditionCase{"EqualComparesNumbersByTextForm", "int_13==13.0", true},
                      ConditionCase{"EqualComparesText", "int_13==str_13.0", false},
                      ConditionCase{"NotEqual", "int_13!=12", true},
                      ConditionCase{"GreaterOrEqual", "int_13>=13", true},
                      ConditionCase{"LessOrEqual", "int_13<=12", false},
                      ConditionCase{"Greater", "int_13>12", true},
                      ConditionCase{"Less", "int_13<12", false},
                      ConditionCase{"NullIsNaNForNumbers", "int_none>=0", false},
                      ConditionCase{"NullIsNaNBothWays", "int_none<0", false},
                      ConditionCase{"NullIsTheTextNull", "int_none==null", true},
                      ConditionCase{"StrGlobalCannotBeTested", "str_x==null", false},
                      ConditionCase{"StrLiteralIsText", "str_abc==str_abc", true},
                      ConditionCase{"TrueAsText", "true==true", true},
                      ConditionCase{"TextAsNumberIsNaN", "str_abc>0", false},
                      ConditionCase{"SpacesAround", " int_13 >= 2 ", true}));

TEST_F(CtrlEUTest, NestedIfBlocksAndStatementsAfterThem) {
  // Semicolons inside brackets belong to the block, so splitting has to follow the bracket depth.
  // Cutting at the first one would tear the outer if apart.
  ctrl->parseCmdList("if(1==1)[if(2==2)[int_a=1;]; int_b=2;]; int_c=3;");
  EXPECT_EQ(val("int_a"), GlobalValue(1));
  EXPECT_EQ(val("int_b"), GlobalValue(2));
  EXPECT_EQ(val("int_c"), GlobalValue(3));
}

TEST_F(CtrlEUTest, AgeGateRunsTheGotoOnlyFromThirteen) {
  run("popup_group:{ p1:{ ctrl_a:{ onStart:' int_x=1;' } } popup_b:{ ctrl_b:{ onStart:' int_b=1;' } } }");
  ASSERT_NE(el("ctrl_a"), nullptr);
  // int_age is not set yet, which makes it NaN in the comparison, so an unknown age does not pass
  // the gate.
  ctrl->parseCmdList("if(int_age>=13)[goto=popup_b;];");
  EXPECT_NE(el("ctrl_a"), nullptr);
  ctrl->setVal("int_age", 12);
  ctrl->parseCmdList("if(int_age>=13)[goto=popup_b;];");
  EXPECT_NE(el("ctrl_a"), nullptr);
  ctrl->setVal("int_age", 13);
  ctrl->parseCmdList("if(int_age>=13)[goto=popup_b;];");
  EXPECT_EQ(el("ctrl_a"), nullptr);
  EXPECT_NE(el("ctrl_b"), nullptr);
  // The start commands of ctrl_b have run, so the goto built the new popup completely before
  // returning.
  EXPECT_EQ(val("int_b"), GlobalValue(1));
}

TEST_F(CtrlEUTest, StatementTargets) {
  LogLines log;
  ctrl->setVal("int_a", 5);
  ctrl->parseCmdList("tr=int_a; save=1;");
  EXPECT_TRUE(log.has("\tint_a = 5"));
  EXPECT_EQ((*stores.open("pubEU").get("level"))["int_a"], 5);

  ctrl->parseCmdList("btnMainConsent=0.5;");
  EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 0.5);
  // The clip keeps 0.5, but the value under the int_ name is cut to 0. The next start therefore
  // restores the button with scale 0.
  EXPECT_EQ(val("int_btn_consent"), GlobalValue(0));  // an "int" value

  ctrl->parseCmdList("goto=privacy;");
  // Opening the policy leaves the forms as they are; only goto=game reports them closed.
  EXPECT_EQ(privacyOpened, 1);
  EXPECT_EQ(formsClosed, 0);
  ctrl->parseCmdList("goto=game;");
  EXPECT_EQ(formsClosed, 1);
  EXPECT_EQ(val("int_callback"), GlobalValue(1));  // the forms-closed step marks the report due
}

TEST_F(CtrlEUTest, FormsClosedKeepsAnEarlierCallbackValue) {
  ctrl->parseCmdList("int_callback=0; goto=game;");
  EXPECT_EQ(val("int_callback"), GlobalValue(0));
}

TEST_F(CtrlEUTest, ElementPropertiesAndOnPressFromCommands) {
  run("popup_group:{ p1:{ ctrl_btn:{ x:'10', y:'20', alpha:'0.5' } } }");
  PubEf* b = el("ctrl_btn");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x(), 10);
  EXPECT_EQ(b->y(), 20);
  EXPECT_EQ(b->alpha(), 0.5);
  // The statement is split at its first equals sign, so the rest, cmd_goto=game, stays whole and
  // becomes the press command. int_none is unset and would be NaN as a position, so that write is
  // dropped.
  ctrl->parseCmdList("ctrl_btn.onPress=cmd_goto=game; ctrl_btn.x=int_none; ctrl_btn.visible=false;");
  EXPECT_EQ(b->onPress(), "goto=game;");
  EXPECT_EQ(b->x(), 10);  // NaN is not a position
  EXPECT_FALSE(b->visible());
  ctrl->parseCmdList("num_w=ctrl_btn.x; bol_c=ctrl_btn.clicked; str_e=ctrl_btn.onEf;");
  EXPECT_EQ(val("num_w"), GlobalValue(10.0));
  EXPECT_EQ(val("bol_c"), GlobalValue(false));
}

TEST_F(CtrlEUTest, TwoElementsWithOneHandleAreBothShownOnlyTheSecondReachable) {
  run("popup_group:{ p1:{ ctrl_a:{ x:'1' } ctrl_a:{ x:'2' } } }");
  ASSERT_EQ(ctrl->curPopUp()->numChildren(), 2);
  // The handle leads to the element built last; the first stays on screen but commands cannot
  // reach it any more.
  ctrl->parseCmdList("ctrl_a.y=7;");
  EXPECT_EQ(ctrl->curPopUp()->getChildAt(0)->y(), 0);
  EXPECT_EQ(ctrl->curPopUp()->getChildAt(1)->y(), 7);
}

TEST_F(CtrlEUTest, OnStartSeesThePropertiesWrittenBeforeIt) {
  // Properties are applied in written order and elements are built one after another. When onStart
  // runs, x is already 4 but ctrl_b does not exist, so reading it gives null.
  run("popup_group:{ p1:{ ctrl_a:{ x:'4', onStart:' num_seen=ctrl_a.x; num_later=ctrl_b.x;', y:'3' }"
      " ctrl_b:{ x:'9' } } }");
  EXPECT_EQ(val("num_seen"), GlobalValue(4.0));
  EXPECT_EQ(val("num_later"), GlobalValue());
}

TEST_F(CtrlEUTest, FramePathsSendAClipToAFrame) {
  auto mc = fry::make<fry::Clip>();
  mc->setTotalFrames(5);
  mc->setName("mc_test");
  ctrl->addChild(mc);
  // A path that begins with no element handle is followed through the interpreter's named
  // children. frameS goes to the frame and stops there, frameP goes there and plays on.
  run("mc_test.frameS:'3'");
  EXPECT_EQ(mc->currentFrame(), 3);
  EXPECT_FALSE(mc->isPlaying());
  run("mc_test.frameP:'2'");
  EXPECT_EQ(mc->currentFrame(), 2);
  EXPECT_TRUE(mc->isPlaying());
  LogLines log;
  run("mc_test.frameS:'nolabel'");
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:mainParse: no parameter in element ''-> mc_test.frameS"));
}

TEST_F(CtrlEUTest, DiagnosticsHaveTheirTextsAndPrefix) {
  LogLines log;
  run("nothing.here:'1' popup_group:{ p1:{ ctrl_a:{ bogus:'1' } } }");
  // The expected text quotes the popup group ahead of the path, although the script has them the
  // other way round.
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:mainParse: no parameter in element ''->popup_group:{ p1:{ ctrl_a:{ bogus:'1' } } } "
                      "nothing.here"));
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:no parameter in element 'ctrl_a'->bogus"));
  // The old popup is cleared before the new one is looked up, so an unknown name leaves an empty
  // container with the forms still shown.
  ctrl->parseCmdList("goto=nowhere;");
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:findBody >> no key in arr nowhere"));
  // The old popup is gone; only the shade remains.
  EXPECT_EQ(ctrl->curPopUp()->numChildren(), 0);
  EXPECT_TRUE(ctrl->formsShown());
}

struct MalformedCase {
  const char* label;
  const char* commands;
  const char* logged;
};
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.label; }

class Malformed : public CtrlEUTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(Malformed, LogsAndGoesOn) {
  run("popup_group:{ p1:{ ctrl_a:{ x:'1' } } }");
  // A shape gives the path an object that exists but cannot be walked through, in contrast to the
  // case where the child is missing.
  auto shape = fry::make<fry::Shape>();
  shape->setName("shape");
  el("ctrl_a")->addChild(shape);
  LogLines log;
  // The extra statement proves that a faulty one is skipped and does not end the whole list.
  ctrl->parseCmdList(std::string(GetParam().commands) + " int_after=1;");
  EXPECT_TRUE(log.has(std::string("\t!!!\t[CtrlEU]:") + GetParam().logged)) << ::testing::PrintToString(log.lines);
  EXPECT_EQ(val("int_after"), GlobalValue(1));
}

// Once the handle is known, a bad path is logged and nothing is written. That differs from an
// unknown handle, where nobody.int_q=3 stores int_q as a global.
INSTANTIATE_TEST_SUITE_P(
    LeftToUs, Malformed,
    ::testing::Values(
        MalformedCase{"StatementWithoutEquals", "int_a 5;", "doResult: no '=' in 'int_a 5;'"},
        MalformedCase{"ConditionWithoutOperator", "if(int_a)[int_b=1;];", "parseCmd: no comparison in condition 'int_a'"},
        MalformedCase{"BracketBlockWithoutIf", "x(1==1)[int_b=1;];", "parseCmd: bracket block without if in x(1==1)[int_b=1;];"},
        MalformedCase{"IfWithoutCondition", "if[int_b=1;];", "parseCmd: if without a condition in if[int_b=1;];"},
        MalformedCase{"UnclosedParenthesis", "if(1==1[int_b=1;];", "parseCmd: unclosed '(' in if(1==1[int_b=1;];"},
        MalformedCase{"WriteThroughAShape", "ctrl_a.shape.x=5;", "doResult: no parameter in element 'ctrl_a'->shape.x"},
        MalformedCase{"WriteThroughAMissingObject", "ctrl_a.mc.x=5;", "doResult: no parameter in element 'ctrl_a'->mc.x"},
        MalformedCase{"UnknownProperty", "ctrl_a.colour=5;", "doResult: no parameter in element 'ctrl_a'->colour"}));

TEST_F(CtrlEUTest, UnclosedBracketRunsWhatCameBeforeIt) {
  LogLines log;
  // Pieces run as they are cut off, so int_a is set before the open bracket is found. The
  // unfinished block is not run even though its condition holds.
  ctrl->parseCmdList("int_a=1; if(1==1)[int_b=2;");
  EXPECT_EQ(val("int_a"), GlobalValue(1));
  EXPECT_EQ(val("int_b"), GlobalValue());
  EXPECT_TRUE(log.hasPart("[CtrlEU]:parseCmdList: unclosed '['"));
}

TEST_F(CtrlEUTest, UnknownElementKindIsSkipped) {
  LogLines log;
  // The part of the name before the underscore selects the element kind. An unknown kind costs
  // only its own element, and the next one is still built.
  run("popup_group:{ p1:{ widget_a:{ x:'1' } ctrl_b:{ x:'2' } } }");
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:makePopup: no element kind for 'widget_a'"));
  EXPECT_EQ(ctrl->curPopUp()->numChildren(), 1);
  EXPECT_NE(el("ctrl_b"), nullptr);
}

TEST_F(CtrlEUTest, GotoBeforeAnyPopupGroupShowsNothing) {
  LogLines log;
  // The two cases have separate messages: before any parse there is no data at all, and after a
  // parse without a group there is data but no popup to choose.
  ctrl->parseCmdList("goto=p1;");
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:makePopup: nothing parsed yet, no popup p1"));
  run("onStart:'goto=p1;'");
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:makePopup: no popup group, no popup p1"));
  EXPECT_FALSE(ctrl->formsShown());
}

TEST_F(CtrlEUTest, APopupThatShowsItselfEndsInsteadOfRecursingForever) {
  LogLines log;
  // Each build of p1 runs a goto that builds p1 again inside the same call, so only the nesting
  // limit of parseCmdList ends it.
  run("popup_group:{ p1:{ ctrl_a:{ onStart:'goto=p1;' } } }");
  EXPECT_TRUE(log.hasPart("[CtrlEU]:parseCmdList: commands nested too deep"));
  EXPECT_TRUE(ctrl->formsShown());
}

TEST_F(CtrlEUTest, DeepIfNestingEnds) {
  std::string deep;
  // Every level is a call inside the one before. The limit is reached long before 5000, so the
  // innermost statement never runs.
  for (int i = 0; i < 5000; ++i) deep += "if(1==1)[";
  deep += "int_deep=1;";
  for (int i = 0; i < 5000; ++i) deep += "];";
  LogLines log;
  ctrl->parseCmdList(deep);
  EXPECT_EQ(val("int_deep"), GlobalValue());
  EXPECT_TRUE(log.hasPart("nested too deep"));
}

TEST_F(CtrlEUTest, OnStartThatLeavesThePopupStopsBuildingIt) {
  // After the goto, the container belongs to p2. Going on with p1 would put ctrl_late among the
  // elements of p2, hence the check for exactly one child.
  run("popup_group:{ p1:{ ctrl_a:{ onStart:'goto=p2;' } ctrl_late:{ x:'1' } } p2:{ ctrl_b:{ x:'2' } } }");
  EXPECT_EQ(el("ctrl_late"), nullptr);
  EXPECT_NE(el("ctrl_b"), nullptr);
  EXPECT_EQ(ctrl->curPopUp()->numChildren(), 1);
}

TEST_F(CtrlEUTest, PerFrameRunnerSkipsElementsRemovedDuringThePass) {
  run("popup_group:{ p1:{ ctrl_a:{ onEf:'int_a=1; goto=p2;' } ctrl_b:{ onEf:'int_b=1;' } }"
      " p2:{ ctrl_c:{ onEf:'int_c=1;' } } }");
  // Building a popup does not run its per-frame commands; they wait for the first driver step.
  EXPECT_EQ(val("int_a"), GlobalValue());
  driver.step();
  EXPECT_EQ(val("int_a"), GlobalValue(1));
  // ctrl_b was still part of the pass when ctrl_a left the popup, so the runner must check that an
  // element is still there before running its commands.
  EXPECT_EQ(val("int_b"), GlobalValue());
  EXPECT_EQ(val("int_c"), GlobalValue());  // created during the pass: runs from the next frame
  driver.step();
  EXPECT_EQ(val("int_c"), GlobalValue(1));
}

TEST_F(CtrlEUTest, ClosingTheFormsStopsTheRunnerAndRemovesEverything) {
  run("popup_group:{ p1:{ ctrl_a:{ onEf:'int_n=1;' } } }");
  ASSERT_TRUE(ctrl->formsShown());
  ctrl->parseCmdList("goto=game;");
  EXPECT_FALSE(ctrl->formsShown());
  EXPECT_EQ(ctrl->curPopUp()->numChildren(), 0);
  EXPECT_EQ(ctrl->element("ctrl_a"), nullptr);
  EXPECT_EQ(ctrl->parent(), &driver.stage());
  // One more frame after closing: a runner still attached would set int_n.
  driver.step();
  EXPECT_EQ(val("int_n"), GlobalValue());
  EXPECT_EQ(ctrl->popupGroup().size(), 1u);  // kept for the settings button
}

TEST_F(CtrlEUTest, ShowingAPopupPutsShadeAndContainerOnTop) {
  // Added after the interpreter and so drawn above it, which means that showing a popup has to
  // raise the interpreter to the top.
  auto other = fry::make<fry::Sprite>();
  driver.stage().addChild(other);
  run("popup_group:{ p1:{ ctrl_a:{ x:'1' } } }");
  EXPECT_EQ(driver.stage().getChildIndex(ctrl.get()), driver.stage().numChildren() - 1);
  ASSERT_EQ(ctrl->numChildren(), 2);
  EXPECT_EQ(ctrl->getChildAt(0), ctrl->shade());
  EXPECT_EQ(ctrl->getChildAt(1), ctrl->curPopUp());
}

TEST_F(CtrlEUTest, AgreedScriptKeepsItsGroupForTheSettingsButtonButShowsNothing) {
  ctrl->setVal("int_agree", 1);
  run("popup_group:{ p1:{ ctrl_a:{ x:'1' } } popup_parents_flag:{ ctrl_s:{ x:'2' } } }");
  EXPECT_FALSE(ctrl->formsShown());
  ctrl->openFromMenu();
  EXPECT_EQ(val("int_from_menu"), GlobalValue(1));
  EXPECT_NE(el("ctrl_s"), nullptr);
}

TEST_F(CtrlEUTest, GroupPartTooShortOrWithoutBlocks) {
  // The name stands here without a colon or a block, and the parse has to come through it without
  // showing a form.
  run("x:'1' popup_group");
  EXPECT_FALSE(ctrl->formsShown());
  LogLines log;
  run("popup_group:nothing");
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:mainParse: no popup group block in popup_group:nothing"));
}

TEST_F(CtrlEUTest, StretchKeepsTheFormsProportionsAndAccumulates) {
  popupSize = 1.19;
  run("x:'1'");
  EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleY(), 1.19);
  EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleX(), 1.19);
  screen = {1024, 768};
  run("x:'1'");
  // The scale is multiplied at every parse and not set afresh, so two parses give 1.19 * 1.19 =
  // 1.4161.
  EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleY(), 1.19 * 1.19);
  // The width is corrected by the ratio of the old aspect to the new one: (1280 / 768) / (1024 /
  // 768) = 1.25, so scaleX becomes 1.4161 * 1.25 = 1.770125. In the first parse the ratio is 1 and
  // both scales agree.
  EXPECT_DOUBLE_EQ(ctrl->curPopUp()->scaleX(), 1.19 * 1.19 * (1280.0 / 768.0) / (1024.0 / 768.0));
}

TEST_F(CtrlEUTest, ReportIsDueOnlyWithCallbackOneAndNeverCarriesFromMenu) {
  ctrl->setVal("int_callback", 0);
  ctrl->setVal("int_from_menu", 1);
  ctrl->setVal("str_note", "a&b=c d");
  ctrl->makeCallbackToServer();
  EXPECT_EQ(http.count(), 0u);
  // Passing false skips the check whether a report is due, so this one goes out although
  // int_callback is 0.
  ctrl->makeCallbackToServer(false);
  ASSERT_EQ(http.count(), 1u);
  // Names and values are joined by & and =, so these characters inside a value are escaped: "a&b=c
  // d" becomes a%26b%3Dc%20d. int_from_menu is left out even though it stands between the two
  // entries.
  EXPECT_EQ(http.at(0).url, "https://consent.test/consent.php?int_callback=0&str_note=a%26b%3Dc%20d");
  ctrl->setVal("int_callback", 1);
  ctrl->makeCallbackToServer();
  ASSERT_EQ(http.count(), 2u);
  // A failed report leaves int_callback at 1, so the next call sends it again. Only an answer sets
  // it to 0, and that is saved at once so a later start does not repeat the report.
  http.fail(1);
  driver.step();
  EXPECT_EQ(val("int_callback"), GlobalValue(1));
  ctrl->makeCallbackToServer();
  http.answer(2, "ok");
  driver.step();
  EXPECT_EQ(val("int_callback"), GlobalValue(0));
  EXPECT_EQ((*stores.open("pubEU").get("level"))["int_callback"], 0);
}

TEST_F(CtrlEUTest, EmptyTableReportsToConsentPhpAlone) {
  ctrl->makeCallbackToServer(false);
  ASSERT_EQ(http.count(), 1u);
  // With no entries there is no question mark either.
  EXPECT_EQ(http.at(0).url, "https://consent.test/consent.php");
}

}  // namespace
}  // namespace frybloom
