// Placement on the runtime's own text fields, measured by the real layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/localization/TextFieldLocField.h"
#include "game/localization/TranslateClass.h"
#include "runtime/text/TextField.h"
#include "tests/game/localization/LogCapture.h"

namespace frybloom {
namespace {

// The size goes in as the default format before any text exists, so the fitting finds it as the
// field's own size.
std::shared_ptr<fry::TextField> makeField(double width, double height, double size, double y) {
  auto field = fry::make<fry::TextField>();
  field->setSize(width, height);
  fry::text::TextFormat format;
  format.size = size;
  field->setDefaultTextFormat(format);
  field->setY(y);
  return field;
}

class RuntimeTextFieldTest : public ::testing::Test {
 protected:
  testing::LogCapture log;
  // Without a store there is no saved language, so the device code "en" decides.
  TranslateClass loc{LocalizationServices{std::filesystem::path{FRY_SOURCE_ASSETS} / "lang", nullptr, "en"}};
};

TEST_F(RuntimeTextFieldTest, LongTextIsFittedBoldAndCentredInsideTheField) {
  auto field = makeField(160, 60, 24, 100);
  loc.lcTxt(*field, TranslateClass::IDS_TR_LEAVE_THE_GAME, 2, TranslateClass::CASE_UP_FIRST);
  EXPECT_LE(field->textWidth() + 5, 160);
  EXPECT_LE(field->textHeight() + 5, 60);
  EXPECT_LE(field->numLines(), 2);
  EXPECT_TRUE(field->getTextFormat().bold.value_or(false));
  EXPECT_LT(field->getTextFormat().size.value_or(99), 25);
  // The centre line is 100 + 60 / 2 = 130. The text is placed half its height above that, less a
  // fixed 2.
  EXPECT_NEAR(field->y(), -2 + 130 - field->textHeight() / 2, 1e-9);
}

TEST_F(RuntimeTextFieldTest, LanguageChangeRedrawsAFieldAndForgetsADeletedOne) {
  auto kept = makeField(300, 60, 20, 0);
  auto dropped = makeField(300, 60, 20, 0);
  loc.lcTxt(*kept, TranslateClass::IDS_TR_PLAY, 2, TranslateClass::CASE_UP);
  loc.lcTxt(*dropped, TranslateClass::IDS_TR_NEXT, 2, TranslateClass::CASE_UP);
  EXPECT_EQ(kept->text(), "PLAY");
  // Drops the last reference, so the language change meets an entry whose field is gone and must
  // remove it, leaving one.
  dropped.reset();
  loc.changeLang(2);
  EXPECT_EQ(kept->text(), "SPIELEN");
  EXPECT_EQ(loc.textListSize(), 1u);
}

// The field itself is unscaled. The 0.8 comes from its parent, so the ratio has to take ancestors
// into account.
TEST_F(RuntimeTextFieldTest, SqueezedFieldReportsItsScaleRatio) {
  auto parent = fry::make<fry::Node>();
  auto field = makeField(300, 60, 20, 0);
  parent->addChild(field);
  parent->setScaleX(0.8);
  EXPECT_NEAR(TextFieldLocField(*field).screenScaleRatio(), 0.8, 1e-12);
}

}  // namespace
}  // namespace frybloom
