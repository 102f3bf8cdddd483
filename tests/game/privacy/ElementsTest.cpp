/*
 * Plays the consent popup elements on a headless stage and checks what they show and store. The
 * popup tests share one path: bed.show parses a small script, bed.el fetches an element by handle
 * and type, taps or frame steps drive it where needed, and then its getters, its text fields or
 * the interpreter's variables are read. show must come before el, and el gives null when the
 * handle belongs to another type. The bed fixes the current year at 2030, which makes the year
 * wheel's numbers exact. The tint and colour-reading tests at the end need no stage and call their
 * functions directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/privacy/elements/AgePicker.h"
#include "game/privacy/elements/GM.h"
#include "game/privacy/elements/PubButton.h"
#include "game/privacy/elements/PubParentsTask.h"
#include "game/privacy/elements/PubPicture.h"
#include "game/privacy/elements/PubPopup.h"
#include "game/privacy/elements/PubScroll.h"
#include "game/privacy/elements/PubText.h"
#include "game/privacy/elements/PubVector.h"
#include "tests/game/privacy/ElementTestBed.h"

namespace frybloom {
namespace {

using testing::ElementTestBed;

// Googletest builds a new fixture for each test, so the stage, the store folder and the hook
// counters start fresh, while the artwork is loaded once and shared by the whole binary.
class Elements : public ::testing::Test {
 protected:
  ElementTestBed bed;
  // bed.tap dereferences the node it is given, so a name passed through here to a tap must exist
  // in the artwork.
  fry::Node* mcChild(fry::Node* mc, const std::string& name) { return mc->getChildByName(name); }
  // Reads the colour of the single character at `index`. A missing field or a character without a
  // colour gives 0xBADBAD, which no test expects, so either case shows up as a failed comparison
  // and not as black.
  std::uint32_t colorOf(fry::Node* mc, const std::string& name, int index = 0) {
    auto* tf = mc->child<fry::TextField>(name);
    return tf ? tf->getTextFormat(index, index + 1).color.value_or(0xBADBAD) : 0xBADBAD;
  }
};

// --- age keypad

TEST_F(Elements, KeypadZeroThenFiveIsFive) {
  // The element needs at least one property in its block; x:'0' serves as a neutral one here and
  // in later tests.
  bed.show("agebtns9_a:{ x:'0' }");
  auto* k = bed.el<PubAge9Btn>("agebtns9_a");
  ASSERT_TRUE(k && k->isSetUp());
  EXPECT_EQ(ElementTestBed::text(k->mc()->getChildByName("b7"), "txt"), "7");
  EXPECT_EQ(ElementTestBed::text(k->mc()->getChildByName("bb"), "txt"), "\xE2\x86\x90");
  // The field keeps the digits as typed while the age is their numeric value: 0 then 5 shows "05"
  // but counts as 5. A leading zero must therefore not make the entry incorrect.
  bed.tap(mcChild(k->mc(), "b0"));
  bed.tap(mcChild(k->mc(), "b5"));
  EXPECT_EQ(k->userAge(), 5);
  EXPECT_EQ(k->correctValue(), 1);
  EXPECT_EQ(ElementTestBed::text(k->mc(), "txt_age"), "05");
  EXPECT_EQ(colorOf(k->mc(), "txt_age"), 0xCBCBCBu);
}

// An age of 0 is refused even with both digits filled in: correctValue stays 0 and the digits turn
// red, in contrast to the grey of a valid entry.
TEST_F(Elements, KeypadDoubleZeroIsRedAndNotCorrect) {
  bed.show("agebtns9_a:{ x:'0' }");
  auto* k = bed.el<PubAge9Btn>("agebtns9_a");
  bed.tap(mcChild(k->mc(), "b0"));
  bed.tap(mcChild(k->mc(), "b0"));
  EXPECT_EQ(k->userAge(), 0);
  EXPECT_EQ(k->correctValue(), 0);
  EXPECT_EQ(colorOf(k->mc(), "txt_age"), 0xFF0000u);
}

TEST_F(Elements, KeypadIgnoresAThirdDigitAndBackRemovesOne) {
  bed.show("agebtns9_a:{ x:'0' }");
  auto* k = bed.el<PubAge9Btn>("agebtns9_a");
  // Two digits are the limit: after 1 and 2 the tap on 3 is dropped, leaving 12, not 23 or 123.
  for (const char* b : {"b1", "b2", "b3"}) bed.tap(mcChild(k->mc(), b));
  EXPECT_EQ(k->userAge(), 12);
  bed.tap(mcChild(k->mc(), "bb"));
  EXPECT_EQ(k->userAge(), 1);
  EXPECT_EQ(ElementTestBed::text(k->mc(), "txt_age"), "1");
  // The first of these taps removes the last digit and the second meets an empty entry, which must
  // stay empty and not correct.
  bed.tap(mcChild(k->mc(), "bb"));
  bed.tap(mcChild(k->mc(), "bb"));
  EXPECT_EQ(k->entry(), "");
  EXPECT_EQ(k->correctValue(), 0);
}

// --- age buttons

TEST_F(Elements, AgeButtonsZeroIsRedAndEighteenPlusIsEighteen) {
  // The buttons count down from the top: button i shows 19 - i, so b12 shows 7 and b19 shows 0. b1
  // would be 18 and carries "18+" instead, though its numeric age is still 18.
  bed.show("agebtns20_a:{ x:'0' }");
  auto* a = bed.el<PubAge20Btn>("agebtns20_a");
  ASSERT_TRUE(a);
  EXPECT_EQ(ElementTestBed::text(a->mc()->getChildByName("b1"), "txt"), "18+");
  EXPECT_EQ(ElementTestBed::text(a->mc()->getChildByName("b19"), "txt"), "0");
  EXPECT_EQ(ElementTestBed::text(a->mc()->getChildByName("b12"), "txt"), "7");
  bed.tap(mcChild(a->mc(), "b19"));
  EXPECT_EQ(a->correctValue(), 0);
  EXPECT_EQ(colorOf(a->mc(), "txt_age"), 0xFF0000u);
  bed.tap(mcChild(a->mc(), "b1"));
  EXPECT_EQ(a->userAge(), 18);
  EXPECT_EQ(a->correctValue(), 1);
  EXPECT_EQ(ElementTestBed::text(a->mc(), "txt_age"), "18+");
  // One tap on bb clears the whole choice, from 18 to 0, unlike the keypad, where it takes off one
  // digit.
  bed.tap(mcChild(a->mc(), "bb"));
  EXPECT_EQ(a->userAge(), 0);
}

// --- parental task

int wrongButton(PubParentsTask& t) {
  // Compares labels with the result as text and gives the first button that differs. The tests
  // build a child name straight from the index, so they rely on a match and never handle -1.
  for (int i = 0; i < 6; ++i)
    if (ElementTestBed::text(t.mc()->getChildByName("b" + std::to_string(i)), "txt") != std::to_string(t.result()))
      return i;
  return -1;
}
int rightButton(PubParentsTask& t) {
  for (int i = 0; i < 6; ++i)
    if (ElementTestBed::text(t.mc()->getChildByName("b" + std::to_string(i)), "txt") == std::to_string(t.result()))
      return i;
  return -1;
}

// A task allows one miss. The state goes from -1 (unanswered) to 2 after the first wrong answer
// and to 3 after the second, while errorK counts the misses.
TEST_F(Elements, ParentalTaskWrongThenWrongFails) {
  // Seeding before show makes the numbers of the task repeatable, since the task is already laid
  // out when show returns.
  PubParentsTask::seed(7);
  bed.show("prtask_a:{ x:'0' }");
  auto* t = bed.el<PubParentsTask>("prtask_a");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->state(), -1);
  EXPECT_FALSE(t->mc()->getChildByName("txt_wrong")->visible());
  std::string firstTask = ElementTestBed::text(t->mc(), "txt_task");
  EXPECT_THAT(firstTask, ::testing::MatchesRegex("[1-9] x [1-9] = "));
  bed.tap(mcChild(t->mc(), "b" + std::to_string(wrongButton(*t))));
  EXPECT_EQ(t->state(), 2);
  EXPECT_EQ(t->errorK(), 1);
  EXPECT_TRUE(t->mc()->getChildByName("txt_wrong")->visible());
  // The wrong button is looked up again, so this tap is a miss whether or not the numbers changed
  // after the first one.
  bed.tap(mcChild(t->mc(), "b" + std::to_string(wrongButton(*t))));
  EXPECT_EQ(t->state(), 3);
  EXPECT_EQ(t->errorK(), 2);
}

TEST_F(Elements, ParentalTaskRightAnswerSolvesIt) {
  bed.show("prtask_a:{ version:'2' }");
  auto* t = bed.el<PubParentsTask>("prtask_a");
  EXPECT_THAT(ElementTestBed::text(t->mc(), "txt_task"), ::testing::MatchesRegex("[0-9]+ - X = [0-9]+"));
  EXPECT_EQ(ElementTestBed::text(t->mc(), "txt_X"), "X=?");
  EXPECT_EQ(t->mc()->getChildByName("txt_task")->y(), t->mc()->getChildByName("txt_X")->y() - 70);
  EXPECT_GE(t->result(), 11);
  EXPECT_LE(t->result(), 60);
  bed.tap(mcChild(t->mc(), "b" + std::to_string(rightButton(*t))));
  EXPECT_EQ(t->state(), 1);
  EXPECT_EQ(t->errorK(), 0);
}

TEST_F(Elements, ParentalTaskNumbersStayInTheirRanges) {
  PubParentsTask::seed(1);
  bed.show("prtask_a:{ x:'0' }");
  auto* t = bed.el<PubParentsTask>("prtask_a");
  for (int round = 0; round < 200; ++round) {
    // Alternates the two versions: round 0 gives 1, round 1 gives 2, and so on, which is 100
    // rounds of each.
    t->setVersion(round % 2 + 1);
    int found = 0;
    for (int i = 0; i < 6; ++i) {
      // std::stoi throws on a label that is not a number, so a missing label also fails the test.
      int n = std::stoi(ElementTestBed::text(t->mc()->getChildByName("b" + std::to_string(i)), "txt"));
      EXPECT_LE(n, 99);
      // The lower bound depends on the version: the subtraction offers nothing below 11, the
      // multiplication may go down to 0.
      EXPECT_GE(n, t->version() == 2 ? 11 : 0);
      found += n == t->result();
    }
    // The result has to be on some button or the task could not be solved. The check is "at least
    // one" and so accepts a wrong answer that happens to equal the result.
    EXPECT_GE(found, 1);
  }
}

// --- year wheel

TEST_F(Elements, WheelStartsAtTheAdultYearWithTheInitialLook) {
  // The wheel starts at the current year less the adult age, 2030 - 18 = 2012. Until it is moved,
  // that year stands on the top line above a dashed middle line.
  bed.show("scroll_a:{ x:'0' }");
  auto* s = bed.el<PubScroll>("scroll_a");
  ASSERT_TRUE(s);
  EXPECT_EQ(ElementTestBed::text(s->mc(), "txt"), "2012\n---\n2013\n");
  EXPECT_FALSE(s->yearMoved());
  EXPECT_EQ(s->userAge(), 18);
}

TEST_F(Elements, FirstUpOnlyReplacesTheInitialLook) {
  bed.show("scroll_a:{ x:'0' }");
  auto* s = bed.el<PubScroll>("scroll_a");
  // The middle line is the chosen year. The first Up turns the initial look into 2011, 2012, 2013,
  // so 2012 stays chosen and the age remains 18; yearMoved is what changes.
  bed.tap(mcChild(s->mc(), "btnUp"));
  EXPECT_EQ(ElementTestBed::text(s->mc(), "txt"), "2011\n2012\n2013\n");
  EXPECT_EQ(s->userAge(), 18);
  EXPECT_TRUE(s->yearMoved());
}

TEST_F(Elements, FirstDownGoesToTheLaterYear) {
  bed.show("scroll_a:{ x:'0' }");
  auto* s = bed.el<PubScroll>("scroll_a");
  // Down does not spend its first press on the look alone: it chooses 2013 at once, hence 2030 -
  // 2013 = 17.
  bed.tap(mcChild(s->mc(), "btnDown"));
  EXPECT_EQ(ElementTestBed::text(s->mc(), "txt"), "2012\n2013\n2014\n");
  EXPECT_EQ(s->userAge(), 17);
}

TEST_F(Elements, HoldingDownStepsEveryEightFramesAndStopsAtTheCurrentYear) {
  // An adult age of 2 starts the wheel at 2028, close enough to the current year to reach the
  // limit within 16 frames.
  bed.show("scroll_a:{ ageAdult:'2' }");
  auto* s = bed.el<PubScroll>("scroll_a");
  EXPECT_EQ(s->yearUser(), 2028);
  auto p = fry::HeadlessDriver::centerOf(*mcChild(s->mc(), "btnDown"));
  bed.driver.press(p);
  bed.driver.step(16);
  EXPECT_EQ(s->yearUser(), 2030);  // 2028 + 1 at once, + 1 at the 8th frame, none past 2030
  // The line below the last allowed year is left blank, so 2031 is never offered.
  EXPECT_EQ(ElementTestBed::text(s->mc(), "txt"), "2029\n2030\n\n");
  bed.driver.release(p);
  bed.driver.step();
  EXPECT_EQ(s->input(), PubScroll::Input::Idle);
}

TEST_F(Elements, HoldingDownSixteenFramesMakesThreeSteps) {
  // Starting at 2000 leaves room below the limit. The press gives 2001, the 8th frame 2002 and the
  // 16th 2003, so frame 15 must still show 2002.
  bed.show("scroll_a:{ ageAdult:'30' }");
  auto* s = bed.el<PubScroll>("scroll_a");
  auto p = fry::HeadlessDriver::centerOf(*mcChild(s->mc(), "btnDown"));
  bed.driver.press(p);
  bed.driver.step(15);
  EXPECT_EQ(s->yearUser(), 2002);
  bed.driver.step(1);
  EXPECT_EQ(s->yearUser(), 2003);
  bed.driver.release(p);
  // Twenty idle frames are more than two repeat periods, so a repeat that survived the release
  // would show here.
  bed.driver.step(20);
  EXPECT_EQ(s->yearUser(), 2003);
}

TEST_F(Elements, DraggingUpGoesToEarlierYears) {
  bed.show("scroll_a:{ x:'0' }");
  auto* s = bed.el<PubScroll>("scroll_a");
  auto c = fry::HeadlessDriver::centerOf(*s->mc()->getChildByName("txt"));
  bed.driver.press(c);
  // The press gets a frame of its own, so the wheel is already dragging, with its reference at the
  // press point, before the pointer moves.
  bed.driver.step();
  EXPECT_EQ(s->input(), PubScroll::Input::Dragging);
  bed.driver.move({c.x, c.y - 30});
  bed.driver.step();  // 30 > 21: one step
  EXPECT_TRUE(s->yearMoved());
  bed.driver.step();  // the reference followed the pointer: no further step
  bed.driver.release({c.x, c.y - 30});
  bed.driver.step();
  // As with the Up button, the first step replaces the initial look and keeps 2012 in the middle.
  EXPECT_EQ(ElementTestBed::text(s->mc(), "txt"), "2011\n2012\n2013\n");
}

// --- text with a link

TEST_F(Elements, LinkShowsItsWordsInItsFormatAndAPressRunsItsCommands) {
  bed.show("txt_a:{ textSize:'30', color:'0x5B3A29', width:'900', height:'60', "
           "text:'Read our <a color=0xFF9715 underline=1 onPress=[goto=privacy;]>privacy policy</a> now.' }");
  auto* t = bed.el<PubText>("txt_a");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->tf()->text(), "Read our privacy policy now.");
  auto before = t->tf()->getTextFormat(0, 8);
  EXPECT_EQ(before.color, 0x5B3A29u);
  EXPECT_EQ(before.underline, false);
  EXPECT_EQ(before.bold, true);
  // The link covers characters 9 to 22: "Read our " takes the first nine and "privacy policy" the
  // next fourteen. The range end, 23, is exclusive. The tag sets colour and underline but no size,
  // so 30 comes from the element.
  auto link = t->tf()->getTextFormat(9, 23);
  EXPECT_EQ(link.color, 0xFF9715u);
  EXPECT_EQ(link.underline, true);
  EXPECT_EQ(link.size, 30);
  auto after = t->tf()->getTextFormat(24, 28);
  EXPECT_EQ(after.color, 0x5B3A29u);
  ASSERT_NE(t->linkButton(), nullptr);
  // The button lies over the words with alpha 0: the text field draws the link, and the button
  // must still take presses while invisible.
  EXPECT_EQ(t->linkButton()->alpha(), 0);
  // The width is the distance from the left edge of the first link character to that of the
  // character after the link. This holds because the field is wide enough to keep the sentence on
  // one line.
  auto first = *t->tf()->getCharBoundaries(9);
  auto next = *t->tf()->getCharBoundaries(23);
  EXPECT_NEAR(t->linkButton()->width(), next.x - first.x, 0.01);
  // A press on the words, not one beside them, opens the viewer.
  auto box = t->linkButton()->getBounds(nullptr);
  bed.driver.tap({box.x + box.w / 2, box.y + box.h / 2});
  EXPECT_EQ(bed.privacyOpened, 1);
  // Character 2 is in "Read", outside the link. The count staying at 1 shows that the press area
  // does not cover the whole field.
  auto word = t->tf()->getCharBoundaries(2);
  auto at = t->tf()->localToGlobal({word->x + 2, word->y + word->h / 2});
  bed.driver.tap(at);
  EXPECT_EQ(bed.privacyOpened, 1);
}

TEST_F(Elements, LinkAtTheEndAndTextSizeAttribute) {
  bed.show("txt_a:{ width:'600', text:'Tap <a textSize=40 onPress=[int_tapped=1;]>here</a>' }");
  auto* t = bed.el<PubText>("txt_a");
  EXPECT_EQ(t->tf()->text(), "Tap here");
  EXPECT_EQ(t->tf()->getTextFormat(4, 8).size, 40);
  EXPECT_EQ(t->tf()->getTextFormat(4, 8).color, 0u);
  // The link ends the text, so no character follows at index 8 to mark its right edge; the button
  // must still get a width, or it could not be pressed.
  ASSERT_NE(t->linkButton(), nullptr);
  EXPECT_GT(t->linkButton()->width(), 0);
  bed.tap(t->linkButton());
  EXPECT_EQ(bed.ctrl->getVal("int_tapped"), GlobalValue(1));
}

TEST_F(Elements, MalformedLinksAreShownAsText) {
  // A tag that is never finished stays in the text as typed. A finished opening tag without its
  // closing one is removed, its words are kept, and no button is made.
  bed.show("txt_a:{ text:'a <a b' } txt_b:{ text:'x <a>open' }");
  EXPECT_EQ(bed.el<PubText>("txt_a")->tf()->text(), "a <a b");
  EXPECT_EQ(bed.el<PubText>("txt_b")->tf()->text(), "x open");
  EXPECT_EQ(bed.el<PubText>("txt_b")->linkButton(), nullptr);
}

TEST_F(Elements, TextPropertiesAndReadOnlyField) {
  bed.show("txt_a:{ text:'hello', textSize:'20', align:'center', font:'Quicksand', color:'0xFF0000' }");
  auto* t = bed.el<PubText>("txt_a");
  auto f = t->tf()->getTextFormat();
  EXPECT_EQ(f.size, 20);
  EXPECT_EQ(f.align, fry::text::Align::Center);
  EXPECT_EQ(f.font, "Quicksand");
  EXPECT_EQ(f.color, 0xFF0000u);
  EXPECT_FALSE(t->tf()->selectable());
  EXPECT_FALSE(t->tf()->mouseEnabled());
  testing::LogLines log;
  // Properties are readable from commands, and the variable receives its own kind of value:
  // textSize arrives as a number, while the colour becomes decimal text, 0xFF0000 being 16711680.
  // Writing to tf.wordWrap is refused with a log line and leaves the field as it was.
  bed.ctrl->parseCmdList("str_t=txt_a.tf.text; num_s=txt_a.textSize; str_c=txt_a.color; txt_a.tf.wordWrap=false;");
  EXPECT_EQ(bed.ctrl->getVal("str_t"), GlobalValue("hello"));
  EXPECT_EQ(bed.ctrl->getVal("num_s"), GlobalValue(20.0));
  EXPECT_EQ(bed.ctrl->getVal("str_c"), GlobalValue("16711680"));
  EXPECT_TRUE(log.has("\t!!!\t[CtrlEU]:doResult: no parameter in element 'txt_a'->tf.wordWrap"));
  EXPECT_TRUE(t->tf()->wordWrap());
}

// --- button

TEST_F(Elements, ButtonDefaultLookAndPress) {
  bed.show("btn_ok:{ x:'-150', y:'100', onPress:'int_ok=1;' }");
  auto* b = bed.el<PubButton>("btn_ok");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->label()->tf()->text(), "Accept");
  EXPECT_EQ(b->label()->textSize(), 36);
  EXPECT_DOUBLE_EQ(b->label()->tf()->fieldWidth(), 0.9 * b->background()->picWidth());
  // The field is 10 higher than the text size: 36 gives 46 here, and 20 gives 30 in the next test.
  EXPECT_DOUBLE_EQ(b->label()->tf()->fieldHeight(), 46);
  EXPECT_DOUBLE_EQ(b->label()->x(), (b->background()->picWidth() - b->label()->tf()->fieldWidth()) / 2);
  EXPECT_FALSE(b->clicked());
  bed.tap(b);
  EXPECT_TRUE(b->clicked());
  EXPECT_EQ(bed.ctrl->getVal("int_ok"), GlobalValue(1));
}

TEST_F(Elements, ButtonLabelSizeMovesTheLabel) {
  bed.show("btn_ok:{ textSize:'20', text:'Go', textColor:'0xFFFFFF', color:'#808080' }");
  auto* b = bed.el<PubButton>("btn_ok");
  EXPECT_DOUBLE_EQ(b->label()->tf()->fieldHeight(), 30);
  // The label is centred with an allowance of 10 and then moved down by 3. A background 100 high
  // would put it at 3 + (100 - 30 - 10) / 2 = 33.
  EXPECT_DOUBLE_EQ(b->label()->y(), 3 + (b->background()->picHeight() - 30 - 10) / 2);
  EXPECT_EQ(b->label()->tf()->getTextFormat().color, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(b->background()->colorTransform().redMultiplier, 0.5);
}

TEST_F(Elements, ButtonWidthScalesItAsAWhole) {
  bed.show("btn_ok:{ width:'150' }");
  // The width applies to the whole button, so the expected scale is the requested width over the
  // background's own, and the label shrinks along with it.
  auto* b = bed.el<PubButton>("btn_ok");
  EXPECT_NEAR(b->width(), 150, 0.5);
  EXPECT_NEAR(b->scaleX(), 150 / b->background()->picWidth(), 0.01);
}

// --- pictures and shapes

TEST_F(Elements, PictureRemembersItsSizeForTheNextPicture) {
  // pic_a names its width before its picture, so the size has to be kept until there is something
  // to scale; vec_a gives them the other way round. Width alone leaves the vertical scale at 1,
  // and an unknown picture has width 0.
  bed.show("pic_a:{ width:'100', defPic:'BmpBgHoney' } pic_b:{ defPic:'Nope' } vec_a:{ defPic:'VecBgBlue', height:'50' }");
  auto* p = bed.el<PubPicture>("pic_a");
  EXPECT_NEAR(p->picWidth(), 100, 0.5);
  EXPECT_NEAR(p->bmp()->scaleY(), 1, 1e-9);
  auto* empty = bed.el<PubPicture>("pic_b");
  EXPECT_EQ(empty->picWidth(), 0);
  auto* v = bed.el<PubVector>("vec_a");
  ASSERT_NE(v->mc(), nullptr);
  EXPECT_NEAR(v->mc()->height(), 50, 0.5);
  // Switching to a picture that cannot be found must remove the old clip and not leave it showing.
  bed.ctrl->parseCmdList("vec_a.defPic=str_Nope;");
  EXPECT_EQ(v->mc(), nullptr);
}

// One colour and the three multipliers expected from it.
struct TintCase {
  std::uint32_t rgb;
  double r, g, b;
};

TEST(GMTint, ChannelsBecomeMultipliersWithTwoDecimals) {
  // Each channel is divided by 255 and rounded to two decimals: 0x97 is 151, and 151 / 255 = 0.592
  // gives 0.59. At the low end 1 / 255 rounds to 0 and 2 / 255 to 0.01.
  const TintCase cases[] = {{0xFFFFFF, 1, 1, 1}, {0x000000, 0, 0, 0}, {0x808080, 0.5, 0.5, 0.5},
                            {0xFF9715, 1, 0.59, 0.08}, {0x010203, 0, 0.01, 0.01}};
  for (const auto& c : cases) {
    auto n = fry::make<fry::Node>();
    // A tint must leave transparency alone, so alpha is set to a value other than the default
    // before the call.
    n->setAlpha(0.5);
    GM::setColorHex(*n, c.rgb);
    EXPECT_DOUBLE_EQ(n->colorTransform().redMultiplier, c.r) << std::hex << c.rgb;
    EXPECT_DOUBLE_EQ(n->colorTransform().greenMultiplier, c.g) << std::hex << c.rgb;
    EXPECT_DOUBLE_EQ(n->colorTransform().blueMultiplier, c.b) << std::hex << c.rgb;
    EXPECT_EQ(n->alpha(), 0.5);
  }
}

// Both readers accept 0x numbers, but the # form works for pictures alone and reads as 0 for
// texts. Unreadable or negative input also ends as 0, which is black.
TEST(ColorTexts, PicturesTakeHashTextsTakeNumbers) {
  EXPECT_EQ(readPictureColor("#FF9715"), 0xFF9715u);
  EXPECT_EQ(readPictureColor("0x00FF00"), 0x00FF00u);
  EXPECT_EQ(readPictureColor("255"), 255u);
  EXPECT_EQ(readPictureColor("red"), 0u);
  EXPECT_EQ(readTextColor("#FF9715"), 0u);
  EXPECT_EQ(readTextColor("0xFF9715"), 0xFF9715u);
  EXPECT_EQ(readTextColor("-5"), 0u);
}

}  // namespace
}  // namespace frybloom
