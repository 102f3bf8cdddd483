// The language picker on a headless stage with the real library and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/localization/LanguagesComboBox_78.h"
#include "game/localization/McComboBox.h"
#include "game/localization/TranslateClass.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextItems.h"
#include "tests/game/localization/LogCapture.h"

namespace frybloom {
namespace {

// The static initialiser runs once per process, so every later fixture returns at once. Text
// fields and localization symbols are set up even when another test has already loaded the
// library.
void loadLibraryOnce() {
  static const bool loaded = [] {
    // Other tests of this binary may have loaded it already; loading again
    // would replace symbols that live clips still point at.
    if (!fry::Library::instance().has(std::string{McComboBox::SYMBOL})) fry::loadAssets(FRY_SOURCE_ASSETS);
    fry::installTextFields();
    registerLocalizationSymbols();
    return true;
  }();
  (void)loaded;
}

class LanguagePickerTest : public ::testing::Test {
 protected:
  // The library has to be loaded before TranslateClass is built, since the picker is taken from it
  // right afterwards. The null stands where the store would be, so a language chosen in one test
  // can't reach the next.
  LanguagePickerTest() {
    loadLibraryOnce();
    loc = std::make_unique<TranslateClass>(
        LocalizationServices{std::filesystem::path{FRY_SOURCE_ASSETS} / "lang", nullptr, "en"});
    picker = loc->mcComboBox();
    picker->setPosition(500, 600);
    driver.stage().addChild(picker);
  }

  // The picker sits at (500, 600), so this is (575, 620) on the stage, while farAway lies well
  // above and to the left of it.
  fry::Point overPicker() const { return {picker->x() + 75, picker->y() + 20}; }
  fry::Point farAway() const { return {50, 50}; }
  fry::Clip* button(std::size_t row) const {
    // Buttons are inserted at the bottom of the panel: row n sits at index count - 1 - n.
    auto& panel = picker->panel();
    // With 26 buttons, row 0 is at index 25 and row 25 at index 0. The cast gives null for a child
    // that isn't a clip.
    return dynamic_cast<fry::Clip*>(panel.getChildAt(panel.numChildren() - 1 - static_cast<int>(row)));
  }

  // Declared first so that it is built before the other members and destroyed after them; the
  // driver with its stage likewise outlives loc.
  testing::LogCapture log;
  fry::HeadlessDriver driver;
  std::unique_ptr<TranslateClass> loc;
  std::shared_ptr<McComboBox> picker;
};

// Three columns of width w are centred in 150. Row 3 opens the second line at -56 and row 25 sits
// in the ninth, seven lines of 30 higher: -56 - 210 = -266. Row 2 is the third column, hence the 2
// * w.
TEST_F(LanguagePickerTest, ButtonsStackUpwardsInThreeColumns) {
  ASSERT_EQ(picker->panel().numChildren(), 26);
  const double w = button(3)->width();
  EXPECT_DOUBLE_EQ(button(3)->x(), (150 - 3 * w) / 2);
  EXPECT_DOUBLE_EQ(button(3)->y(), -56);
  EXPECT_DOUBLE_EQ(button(25)->y(), -266);
  EXPECT_DOUBLE_EQ(button(2)->x(), (150 - 3 * w) / 2 + 2 * w);
  EXPECT_EQ(picker->INS(), picker.get());
}

// Fading in adds 0.5 a frame. On the way out alpha reaches 0 after two frames, but the panel stays
// visible until the third, which also returns the picker to frame 1.
TEST_F(LanguagePickerTest, PanelFadesInOverTwoFramesAndOutOverThree) {
  driver.move(overPicker());
  driver.step(1);
  EXPECT_TRUE(picker->showRequest());
  EXPECT_DOUBLE_EQ(picker->panel().alpha(), 0.5);
  driver.step(1);
  EXPECT_DOUBLE_EQ(picker->panel().alpha(), 1);
  EXPECT_EQ(picker->currentFrame(), 2);

  driver.move(farAway());
  driver.step(2);
  EXPECT_DOUBLE_EQ(picker->panel().alpha(), 0);
  EXPECT_TRUE(picker->panel().visible());
  driver.step(1);
  EXPECT_FALSE(picker->panel().visible());
  EXPECT_EQ(picker->currentFrame(), 1);
}

TEST_F(LanguagePickerTest, ClickingDeutschSwitchesEverythingAndClosesAtOnce) {
  auto field = fry::make<fry::TextField>();
  field->setSize(300, 60);
  driver.stage().addChild(field);
  // Registered before the click, so the new text can only come from the redraw that the language
  // change sets off.
  loc->lcTxt(*field, TranslateClass::IDS_TR_PLAY, 2, TranslateClass::CASE_UP);

  driver.move(overPicker());
  // Two frames bring the panel to full alpha before a button is tapped.
  driver.step(2);
  fry::Clip* deutsch = button(2);
  driver.tap(fry::HeadlessDriver::centerOf(*deutsch));
  driver.step(1);

  EXPECT_EQ(loc->currentLanguage()->longName, "Deutsch");
  EXPECT_EQ(field->text(), "SPIELEN");
  EXPECT_FALSE(picker->panel().visible());
  EXPECT_DOUBLE_EQ(picker->panel().alpha(), 0);
  auto* name = picker->child<fry::TextField>("txt");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "DEUTSCH");
  auto* flag = picker->child<fry::Clip>("flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->currentFrame(), flag->frameOfLabel("de"));
}

TEST_F(LanguagePickerTest, HoveredButtonIsHighlighted) {
  driver.move(overPicker());
  driver.step(2);
  fry::Clip* first = button(0);
  driver.move(fry::HeadlessDriver::centerOf(*first));
  driver.step(1);
  EXPECT_EQ(first->currentFrame(), 2);
  // Leaves the button but stays on the picker, so the highlight goes without the panel having to
  // close.
  driver.move(overPicker());
  driver.step(1);
  EXPECT_EQ(first->currentFrame(), 1);
}

TEST_F(LanguagePickerTest, HolderTakesThePickerAMomentAfterItShows) {
  auto holder = fry::Library::instance().create("LanguagesComboBox_78");
  driver.stage().addChild(holder);
  // The fixture put the picker straight on the stage, so the parent seen after 150 ms proves that
  // the holder moved it.
  EXPECT_NE(picker->parent(), holder.get());
  driver.stepMs(150);
  EXPECT_EQ(picker->parent(), holder.get());
  EXPECT_EQ(holder->numChildren(), 1);
}

}  // namespace
}  // namespace frybloom
