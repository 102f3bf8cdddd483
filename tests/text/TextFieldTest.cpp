/*
 * Drives a text field on the stage of a headless driver and checks links, box size, format ranges,
 * redraw requests, painted pixels, typing and focus. The fixture puts one field on the stage and
 * records what leaves it: dispatched link names, addresses handed to the opener and log lines.
 * Input tests send a tap or key through the driver, step it so that the input takes effect, and
 * then read those records or the field's state. The last test builds fields from JSON library
 * items and needs no stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextItems.h"

namespace {

using fry::Point;
using fry::TextField;
using fry::TextEvent;

// The link opener and the log sink are set for the whole process, not per field. Their lambdas
// capture this fixture, so the destructor has to replace both before the vectors they write to go
// away.
class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    field = fry::make<TextField>();
    fry::text::TextFormat f;
    f.size = 24;
    f.bold = true;
    field->setDefaultTextFormat(f);
    field->setSize(400, 60);
    // With the size above, the field covers x 100 to 500 and y 200 to 260 on the stage. Tests that
    // tap or count pixels at fixed positions depend on these numbers.
    field->setPosition(100, 200);
    driver.stage().addChild(field);
    linkHeard = field->on(fry::ev::LINK, [this](fry::Event& e) { links.push_back(e.as<TextEvent>()->text); });
    TextField::setLinkOpener([this](const std::string& url) { opened.push_back(url); });
    // Setting a sink returns the one it replaces, which the destructor puts back.
    previousSink = fry::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
  }
  ~TextFieldTest() override {
    TextField::setLinkOpener(nullptr);
    fry::setLogSink(previousSink);
  }
  // Stage point at the middle of a character.
  Point onChar(int index) {
    // The index must name an existing character, because the optional box is dereferenced
    // directly. Adding the field's position is enough only while the field is unscaled and sits
    // directly on the stage.
    fry::Rect box = *field->getCharBoundaries(index);
    return {field->x() + box.x + box.w / 2, field->y() + box.y + box.h / 2};
  }

  fry::HeadlessDriver driver;
  std::shared_ptr<TextField> field;
  std::vector<std::string> links, opened, logged;
  fry::Handle linkHeard;
  fry::LogSink previousSink;
};

TEST_F(TextFieldTest, TappingAnEventLinkDispatchesItsName) {
  field->setHtmlText("Privacy Policy. <a href=\"event:hndShowPrivacy\">Learn More</a>");
  // "Privacy Policy. " takes indices 0 to 15, so 17 is the "e" of "Learn". Tags don't count as
  // characters.
  driver.tap(onChar(17));
  driver.step();
  EXPECT_EQ(links, std::vector<std::string>{"hndShowPrivacy"});
  driver.tap(onChar(2));  // plain words: nothing
  driver.step();
  EXPECT_EQ(links.size(), 1u);
  EXPECT_TRUE(opened.empty());
}

TEST_F(TextFieldTest, AWebLinkGoesToTheOpener) {
  // The shown text is "rules and this": index 1 falls in the first link and index 11 in the
  // second.
  field->setHtmlText("<a href=\"https://example.org/privacy\">rules</a> and <a href=\"file:///etc/passwd\">this</a>");
  driver.tap(onChar(1));
  driver.step();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
  // Anything but a web address stays inside, said in the log.
  driver.tap(onChar(11));
  driver.step();
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("file:///etc/passwd"), std::string::npos);
  EXPECT_TRUE(links.empty());
}

TEST_F(TextFieldTest, PressOnALinkAndReleaseElsewhereFollowsNothing) {
  field->setHtmlText("<a href=\"event:one\">one</a> gap <a href=\"event:two\">two</a>");
  driver.press(onChar(1));
  driver.step();
  // In "one gap two" index 10 is the last letter of "two", so the release lands on a different
  // link, and neither of the two may fire.
  driver.release(onChar(10));
  driver.step();
  EXPECT_TRUE(links.empty());
}

TEST_F(TextFieldTest, AFieldThatTakesNoPointerFollowsNoLinks) {
  field->setHtmlText("<a href=\"event:x\">link</a>");
  field->setMouseEnabled(false);
  driver.tap(onChar(1));
  driver.step();
  EXPECT_TRUE(links.empty());
}

TEST_F(TextFieldTest, BoxSizeIsNotScale) {
  field->setWidth(250);
  field->setHeight(80);
  EXPECT_EQ(field->fieldWidth(), 250);
  EXPECT_EQ(field->fieldHeight(), 80);
  EXPECT_EQ(field->scaleX(), 1);
  EXPECT_EQ(field->width(), 250);  // bounds in the parent: the box
  field->setScaleX(2);
  // The parent sees the box times the scale, 250 * 2 = 500, while the box itself stays 250.
  EXPECT_EQ(field->width(), 500);
  EXPECT_EQ(field->fieldWidth(), 250);
}

TEST_F(TextFieldTest, ClassicRangesOfSetTextFormat) {
  field->setText("abcdef");
  fry::text::TextFormat red;
  red.color = 0xFF0000;
  field->setTextFormat(red, 2);  // one character
  EXPECT_EQ(field->getTextFormat(2, 3).color, 0xFF0000u);
  EXPECT_EQ(field->getTextFormat(3, 4).color, 0u);
  field->setTextFormat(red, 4, 6);
  EXPECT_EQ(field->getTextFormat(4, 6).color, 0xFF0000u);
  // Without a range the format describes the whole text. Indices 2, 4 and 5 are red and the others
  // are not, so no single colour is shared and the field comes back empty.
  EXPECT_EQ(field->getTextFormat().color, std::nullopt);
  field->setTextFormat(red);  // whole text
  EXPECT_EQ(field->getTextFormat().color, 0xFF0000u);
  field->setTextFormat(red, 3, 100);  // clamped, no failure
  EXPECT_EQ(field->getCharBoundaries(-1), std::nullopt);
  EXPECT_EQ(field->getCharBoundaries(6), std::nullopt);
  EXPECT_EQ(field->getCharIndexAtPoint(-50, -50), -1);
}

TEST_F(TextFieldTest, ChangesAskForARedrawOnlyWhenSomethingChanged) {
  field->setText("Loading");
  // This step has to clear the mark left by the first text, otherwise the checks below could not
  // tell a repeated value from a real change.
  driver.step(1, true);
  EXPECT_FALSE(field->selfDirty());
  field->setText("Loading");
  EXPECT_FALSE(field->selfDirty());
  field->setText("Loading...");
  EXPECT_TRUE(field->selfDirty());
  driver.step(1, true);
  fry::text::TextFormat same = field->defaultTextFormat();
  field->setDefaultTextFormat(same);
  EXPECT_FALSE(field->selfDirty());
}

TEST_F(TextFieldTest, DrawsThroughTheRenderPass) {
  field->setText("WWWWWW");
  fry::text::TextFormat red;
  red.color = 0xFF0000;
  field->setTextFormat(red);
  driver.step(1, true);
  cairo_surface_t* s = driver.runtime().renderer().surface();
  // Cairo needs a flush before its pixel memory is read directly.
  cairo_surface_flush(s);
  auto* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Counts clearly red pixels in a half-open rectangle. Rows are found through the stride, which
  // is in bytes; each pixel is one 32-bit word with red in bits 16 to 23 and green in bits 8 to
  // 15.
  auto redPixels = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint32_t p = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
        if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80) ++n;
      }
    return n;
  };
  EXPECT_GT(redPixels(100, 200, 100 + static_cast<int>(field->textWidth()) + 4, 260), 100);
  EXPECT_EQ(redPixels(0, 0, 1280, 195), 0);

  // A fade reaches the text without a new layout.
  field->setAlpha(0);
  driver.step(1, true);
  EXPECT_EQ(redPixels(100, 200, 500, 260), 0);
}

TEST_F(TextFieldTest, InputFieldsTakeTypedTextWhileFocused) {
  field->setType(TextField::Type::Input);
  field->setText("ab");
  driver.tap(onChar(0));
  driver.step();
  ASSERT_TRUE(field->focused());
  field->insertText("c");
  driver.key(8);  // backspace
  driver.step();
  EXPECT_EQ(field->text(), "ab");
  driver.key(fry::key::ENTER);  // single line: no break
  driver.step();
  EXPECT_EQ(field->text(), "ab");
  field->setMultiline(true);
  driver.key(fry::key::ENTER);
  driver.step();
  // The break lands after "ab", so the caret is expected at the end even though the tap hit the
  // first character.
  EXPECT_EQ(field->text(), "ab\n");

  driver.tap({5, 5});  // elsewhere
  driver.step();
  EXPECT_FALSE(field->focused());
  driver.key(8);
  driver.step();
  EXPECT_EQ(field->text(), "ab\n");
}

TEST_F(TextFieldTest, FocusEndsWhenTheFieldLeavesTheStage) {
  field->setType(TextField::Type::Input);
  // The field is empty and has no character box to aim at, so the tap uses a fixed point inside
  // it.
  driver.tap({110, 210});
  driver.step();
  ASSERT_TRUE(field->focused());
  field->removeFromParent();
  // Checked without a step in between: focus must end during the removal itself.
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(TextField::focus(), nullptr);
  driver.key(8);  // must not reach the detached field
  driver.step();
}

TEST_F(TextFieldTest, DynamicFieldsIgnoreTyping) {
  field->setText("fixed");
  // Both calls go straight to the field, not through the driver's keys, so the field itself must
  // refuse them.
  field->insertText("x");
  field->deleteBackward();
  EXPECT_EQ(field->text(), "fixed");
}

TEST(TextItems, BuildsTheFieldOfALibraryItem) {
  fry::ItemDef item;
  item.kind = fry::ItemDef::Kind::Text;
  item.data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"name": "yes_txt", "text": {
      "width": 190, "height": 50, "size": 34, "color": "#FFFFFF", "align": "center",
      "bold": true, "multiline": false, "text": "YES"}})"));
  auto tf = std::dynamic_pointer_cast<TextField>(fry::makeTextItem(item));
  ASSERT_TRUE(tf);
  EXPECT_EQ(tf->text(), "YES");
  EXPECT_EQ(tf->fieldWidth(), 190);
  EXPECT_EQ(tf->fieldHeight(), 50);
  auto f = tf->getTextFormat();
  EXPECT_EQ(f.size, 34);
  EXPECT_EQ(f.color, 0xFFFFFFu);
  EXPECT_EQ(f.align, fry::text::Align::Center);
  EXPECT_EQ(f.bold, true);
  EXPECT_FALSE(tf->multiline());
  EXPECT_FALSE(tf->wordWrap());

  // Mistyped or missing values keep the defaults instead of failing.
  item.data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"text": {"width": "wide", "size": null, "html": true,
      "multiline": true, "text": "<b>two</b> words"}})"));
  tf = std::dynamic_pointer_cast<TextField>(fry::makeTextItem(item));
  ASSERT_TRUE(tf);
  EXPECT_EQ(tf->text(), "two words");
  EXPECT_EQ(tf->fieldWidth(), 100);
  // The item has no key for wrapping; it follows "multiline", as the false case above shows.
  EXPECT_TRUE(tf->wordWrap());
  EXPECT_EQ(tf->getTextFormat(0, 3).bold, true);
}

}  // namespace
