// Shrink-to-fit, line breaking and re-centring, against a field whose
// characters are half the font size wide and whose lines are 1.2 sizes high.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/localization/LocalizationCore.h"
#include "tests/game/localization/FakeLocField.h"

namespace frybloom {
namespace {

using testing::FakeLocField;

class TextFittingTest : public ::testing::Test {
 protected:
  // Default services leave no language current. Fitting a given text works regardless, while
  // looking one up by key does not.
  LocalizationCore loc{LocalizationServices{}};
};

TEST_F(TextFittingTest, ShortTextKeepsTheRequestedSizeBoldAndCentred) {
  auto field = FakeLocField::make(200, 40, 12, 100);
  loc.writeInArea(field, "play", 1, 20);
  EXPECT_EQ(field->text(), "play");
  EXPECT_EQ(field->fontSize(), 20);
  EXPECT_TRUE(field->isBold);
  EXPECT_DOUBLE_EQ(field->y(), -2 + 120 - 24.0 / 2);  // centre line 100 + 40 / 2
}

TEST_F(TextFittingTest, WideTextShrinksUntilItFitsWithItsMargin) {
  auto field = FakeLocField::make(100, 40, 20);
  // Ten characters at size 19 take 10 * 9.5 = 95, and with the margin of 5 exactly 100, which
  // still fits.
  loc.writeInArea(field, "more games", 1, 20);  // 100 wide at 20: no room for the margin
  EXPECT_EQ(field->text(), "more games");
  EXPECT_EQ(field->fontSize(), 19);
}

// Without the squeeze this text would fit at 19. The centring uses the squeezed height: 17 * 1.2 *
// 0.8 = 16.32, so y is -2 + 20 - 8.16 = 9.84.
TEST_F(TextFittingTest, SqueezedFieldMeasuresTextWider) {
  auto field = FakeLocField::make(100, 40, 20);
  field->ratio = 0.8;
  loc.writeInArea(field, "more games", 1, 20);
  EXPECT_EQ(field->fontSize(), 17);
  EXPECT_DOUBLE_EQ(field->y(), -2 + 20 - 17 * 1.2 * 0.8 / 2);
}

TEST_F(TextFittingTest, LongTextBreaksAtSpacesWithinTheLineLimit) {
  auto field = FakeLocField::make(60, 100, 20);
  const std::string text = "tap here to resume";
  loc.writeInArea(field, text, 2, 20);
  const std::string shown = field->text();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
  std::string joined = shown;
  // Turning the break back into a space must restore the text, which proves that breaks replace
  // spaces and no letters are lost.
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  EXPECT_EQ(joined, text);
  EXPECT_LE(field->textWidth() + 5, 60);
  EXPECT_LE(field->textHeight() + 5, 100);
}

// Three lines are allowed, but there is no space to break at. Size 12 needs 60 + 5, size 11 needs
// 55 + 5 = 60 and fits.
TEST_F(TextFittingTest, WordWiderThanTheFieldShrinksInsteadOfLosingLetters) {
  auto field = FakeLocField::make(60, 100, 20);
  loc.writeInArea(field, "abcdefghij", 3, 20);
  EXPECT_EQ(field->text(), "abcdefghij");
  EXPECT_EQ(field->fontSize(), 11);
}

TEST_F(TextFittingTest, UnfittableTextStaysUnbrokenAfterAHundredAttempts) {
  auto field = FakeLocField::make(500, 3, 20);  // never high enough
  loc.writeInArea(field, "some words here", 1, 20);
  EXPECT_EQ(field->text(), "some words here");
  // The margin of 5 alone exceeds the height of 3. Attempts start at 20 and go down by one, so the
  // hundredth uses 20 - 99 = -79.
  EXPECT_EQ(field->fontSize(), 21 - 100);
}

TEST_F(TextFittingTest, FirstRegisteredCallFixesTheLayout) {
  auto field = FakeLocField::make(200, 40, 12, 100);
  loc.writeInArea(field, "play", 1, 20);
  // Moves the field to show that the next call centres on the recorded line at 120, not on the new
  // position.
  field->setY(0);
  loc.writeInArea(field, "deutsch", 3, 40, false);
  EXPECT_EQ(field->text(), "deutsch");
  EXPECT_EQ(field->fontSize(), 20);                    // the recorded start size, not 40
  EXPECT_DOUBLE_EQ(field->y(), -2 + 120 - 24.0 / 2);  // the recorded centre and re-centre flag
  EXPECT_EQ(loc.areaListSize(), 1u);
}

TEST_F(TextFittingTest, UnregisteredCallOnANewFieldUsesThePassedSizeAndThenTheRecord) {
  auto field = FakeLocField::make(200, 40, 12, 100);
  // The last argument keeps the field off the redraw list, yet its layout is still remembered for
  // later calls.
  loc.writeInArea(field, "play", 1, 20, true, false);
  EXPECT_EQ(field->fontSize(), 20);
  EXPECT_DOUBLE_EQ(field->y(), -2 + 120 - 24.0 / 2);
  loc.writeInArea(field, "play", 1, 30, true, false);
  EXPECT_EQ(field->fontSize(), 20);  // the layout stays the first call's
}

TEST_F(TextFittingTest, RedrawAreasRefitsTheCurrentTextWithTheRecordedLayout) {
  auto field = FakeLocField::make(100, 40, 12, 100);
  loc.writeInArea(field, "play", 1, 20);
  field->setText("much longer name");
  field->setFontSize(30);
  loc.redrawAreas();
  EXPECT_EQ(field->text(), "much longer name");
  // Sixteen characters at size 12 need 96 + 5 = 101, too wide for 100; at 11 they need 88 + 5 =
  // 93. The 30 set just before plays no part.
  EXPECT_EQ(field->fontSize(), 11);  // tried from 20 down
}

TEST_F(TextFittingTest, RequestedSizeMinusOneMeansTheFieldsOwnSize) {
  auto field = FakeLocField::make(200, 40, 16);
  // Leaving out the size passes the default of -1.
  loc.writeInArea(field, "ok", 1);
  EXPECT_EQ(field->fontSize(), 16);
}

TEST_F(TextFittingTest, DeadFieldsAreDroppedFromTheAreaList) {
  auto field = FakeLocField::make(200, 40, 16);
  loc.writeInArea(field, "ok", 1);
  // A dead field stays listed until the next redraw, which removes it.
  field->isAlive = false;
  loc.redrawAreas();
  EXPECT_EQ(loc.areaListSize(), 0u);
}

TEST_F(TextFittingTest, NothingIsWrittenBeforeALanguageIsCurrent) {
  auto field = FakeLocField::make(200, 40, 16);
  field->setText("before");
  loc.locText(field, "IDS_TR_PLAY");
  EXPECT_EQ(field->text(), "before");
  // The call returns without registering the field, so a later language change would not fill it
  // either.
  EXPECT_EQ(loc.textListSize(), 0u);
}

}  // namespace
}  // namespace frybloom
