// The picker on the start page, where the art places its holder: a finger
// opens the panel, a language button switches every label. With
// FRY_STORYBOARD=<folder> the states are written there as PNGs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/McComboBox.h"
#include "game/localization/TranslateClass.h"
#include "runtime/display/Shape.h"
#include "runtime/text/TextField.h"
#include "tests/game/recipe_one/SceneTestBed.h"
#include "tests/support/FingertipTargets.h"

namespace frybloom {
namespace {

// These are positions in loc.languages(). The panel's buttons follow the same numbering, so
// reordering the languages means changing these values too.
constexpr std::size_t RUSSIAN = 15, CHINESE = 20, ARABIC = 23, THAI = 24, HINDI = 25;

class StartPagePickerTest : public scene_test::SceneTest {
 protected:
  StartPagePickerTest() {
    show("start");
    runMs(200);  // the holder takes the picker a moment after it shows
  }

  // Looks the picker up afresh on each call and throws when the holder's first child is something
  // else, so a test stops with a clear message instead of using a null pointer.
  McComboBox& picker() {
    auto* found = dynamic_cast<McComboBox*>(part("language_mc").getChildAt(0));
    if (found == nullptr) throw std::runtime_error("the holder has no picker");
    return *found;
  }
  fry::Point onPicker() { return fry::HeadlessDriver::centerOf(*picker().getChildByName("plaque")); }
  // The panel holds its buttons in reverse: row 0 is the last child. With 30 children, row 0 is
  // child 29 and row 23 is child 6. The cast to a reference throws if that child is not a Clip.
  fry::Clip& button(std::size_t row) {
    auto& panel = picker().panel();
    return dynamic_cast<fry::Clip&>(*panel.getChildAt(panel.numChildren() - 1 - static_cast<int>(row)));
  }
  fry::TextField& playLabel() { return dynamic_cast<fry::TextField&>(part("play_mc.label_mc.txt")); }

  // Expects a closed panel. After the two frames the tests require it to be visible at full alpha.
  void openPanel() {
    driver.tap(onPicker());
    driver.step(2);
  }
  // Needs the panel open, because it taps the place where the row's button stands at that moment.
  void choose(std::size_t row) {
    driver.tap(fry::HeadlessDriver::centerOf(button(row)));
    driver.step(1);
  }

  // Every text field under a node.
  static void forEachField(fry::Node& node, const std::function<void(fry::TextField&)>& visit) {
    // Visits the node itself before its children and does not look at visibility, so the text in a
    // closed panel is visited as well.
    if (auto* field = dynamic_cast<fry::TextField*>(&node)) visit(*field);
    for (const auto& child : node.children()) forEachField(*child, visit);
  }
  void expectNoMissingGlyph(fry::Node& under) {
    forEachField(under, [](fry::TextField& field) {
      EXPECT_EQ(field.layout().unknownGlyphs(), 0) << field.text();
    });
  }

  // Members are built before the constructor's body runs, so this object already exists when
  // show("start") puts the page up.
  TranslateClass loc{LocalizationServices{std::filesystem::path{FRY_SOURCE_ASSETS} / "lang", nullptr, "en"}};
};

TEST_F(StartPagePickerTest, TheHolderOnTheStartPageShowsThePickerClosed) {
  EXPECT_EQ(part("language_mc").numChildren(), 1);
  EXPECT_EQ(picker().currentFrame(), 1);
  EXPECT_FALSE(picker().panel().visible());
  EXPECT_EQ(picker().child<fry::TextField>("txt")->text(), "ENGLISH");
  EXPECT_EQ(playLabel().text(), "PLAY");
  snap("picker-00-closed");
}

TEST_F(StartPagePickerTest, ATapOpensThePanelWhollyOnScreen) {
  openPanel();
  EXPECT_TRUE(picker().panel().visible());
  EXPECT_DOUBLE_EQ(picker().panel().alpha(), 1);
  EXPECT_EQ(picker().currentFrame(), 2);
  for (std::size_t row = 0; row < loc.languages().size(); ++row) {
    EXPECT_TRUE(fullyOnStage(button(row).getBounds(nullptr))) << loc.languages()[row].longName;
  }
  fry::test::expectFingertipTargets(driver.stage(), "language picker");
  snap("picker-01-open");
}

// The five choices run one after another in the same scene, so each reopening happens in the
// language chosen just before it.
TEST_F(StartPagePickerTest, ChoosingALanguageRedrawsTheLabelsAndTheNextTapOpensThePanelAgain) {
  struct Step {
    std::size_t row;
    const char* name;
  };
  for (const Step step : {Step{ARABIC, "arabic"}, Step{THAI, "thai"}, Step{HINDI, "hindi"},
                          Step{CHINESE, "chinese"}, Step{RUSSIAN, "russian"}}) {
    SCOPED_TRACE(step.name);
    openPanel();
    ASSERT_TRUE(picker().panel().visible());
    // Shows the panel still in the previous language: the picture before "arabic" is in English,
    // the one before "thai" in Arabic.
    snap(std::string{"picker-open-before-"} + step.name);
    choose(step.row);
    const LocLanguage& language = loc.languages()[step.row];
    // Compares addresses, so currentLanguage() has to point at the entry in the list and not at a
    // copy.
    EXPECT_EQ(loc.currentLanguage(), &language);
    EXPECT_FALSE(picker().panel().visible());

    // A separate dictionary reads the language's own file, so the expected label does not come
    // from the object under test. The label is upper-cased, hence toUpperText.
    LocalizationDictionary expected;
    expected.parseAndFillDic(language.strFile);
    EXPECT_EQ(playLabel().text(), toUpperText(expected.getTxt(TranslateClass::IDS_TR_PLAY).value_or("")));
    EXPECT_EQ(picker().child<fry::TextField>("txt")->text(), toUpperText(language.longName));
    auto* flag = picker().child<fry::Clip>("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->currentFrame(), flag->frameOfLabel(language.iconLabel));
    // Covers the whole stage, including the language names in the panel that has just closed.
    expectNoMissingGlyph(driver.stage());
    snap(std::string{"picker-start-"} + step.name);
  }
}

// The dialogs, the next button and the loading texts over the start page,
// in each script: every label fits its field and draws every glyph.
TEST_F(StartPagePickerTest, DialogAndButtonLabelsFitInEveryScript) {
  auto& library = fry::Library::instance();
  auto board = fry::make<fry::Sprite>();
  // A translucent white sheet over the full 1280 by 768 stage. The later pieces are its children,
  // so the check below can walk this one node and leave out the start page's own fields.
  board->graphics().beginFill(0xFFFFFF, 0.6);
  board->graphics().drawRect(0, 0, 1280, 768);
  driver.stage().addChild(board);
  auto leave = library.create("leave_ui_449");
  leave->setScale(0.48);
  leave->setPosition(8, 8);
  auto resume = library.create("resume_ui_447");
  resume->setScale(0.48);
  resume->setPosition(648, 8);
  auto next = library.create("NextButton");
  next->setPosition(80, 440);
  for (const auto& part : {leave, resume, next}) board->addChild(part);

  // Loading overlays and the next label write their texts with these options.
  struct Written {
    std::string_view key;
    double width, height, size, x, y;
    int maxLine;
    std::string_view toCase;
  };
  std::vector<std::shared_ptr<fry::TextField>> written;
  for (const Written& w : {Written{TranslateClass::IDS_TR_LOADING, 210, 50, 36, 400, 460, 1, TranslateClass::CASE_UP},
                           Written{TranslateClass::IDS_TR_PLEASE_WAIT, 130, 50, 36, 640, 460, 1, TranslateClass::CASE_LOW},
                           Written{TranslateClass::IDS_TR_MORE_GAMES, 176, 48, 34, 800, 460, 2, TranslateClass::CASE_UP}}) {
    auto field = fry::make<fry::TextField>();
    field->setSize(w.width, w.height);
    fry::text::TextFormat format;
    format.size = w.size;
    format.color = 0x5B3A29;
    format.align = fry::text::Align::Center;
    field->setDefaultTextFormat(format);
    field->setBorder(true);
    field->setPosition(w.x, w.y);
    board->addChild(field);
    // Called once per field. The loop below only calls changeLang, so it relies on the field
    // staying tied to its key, line limit and letter case.
    loc.lcTxt(*field, w.key, w.maxLine, w.toCase);
    written.push_back(field);
  }
  auto* nextLabel = dynamic_cast<fry::TextField*>(next->findPath("label_mc.txt"));
  ASSERT_NE(nextLabel, nullptr);
  loc.lcTxt(*nextLabel, TranslateClass::IDS_TR_NEXT, 2, TranslateClass::CASE_UP);
  driver.step(2);

  for (const std::size_t row : {ARABIC, THAI, HINDI, CHINESE, RUSSIAN}) {
    loc.changeLang(row);
    SCOPED_TRACE(loc.currentLanguage()->iconLabel);
    driver.step(1);
    forEachField(*board, [](fry::TextField& field) {
      // Fields without text have no glyphs or extent to check.
      if (field.text().empty()) return;
      EXPECT_EQ(field.layout().unknownGlyphs(), 0) << field.text();
      // Keeps 5 units free in each direction: a field 210 wide and 50 high accepts text up to 205
      // by 45.
      EXPECT_LE(field.textWidth() + 5, field.fieldWidth()) << field.text();
      EXPECT_LE(field.textHeight() + 5, field.fieldHeight()) << field.text();
    });
    snap("labels-" + loc.currentLanguage()->iconLabel);
  }
}

}  // namespace
}  // namespace frybloom
