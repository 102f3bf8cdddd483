// The fitting loop takes short cuts (it stops rebuilding a text once the line
// limit is missed). Here it is run beside the loop written out step by step,
// on fields with odd measurements and on real text fields, and both must end
// with the same text, size and position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "game/localization/LocalizationCore.h"
#include "game/localization/TextFieldLocField.h"
#include "game/localization/TranslateClass.h"
#include "runtime/base/Utf8.h"
#include "runtime/text/TextField.h"
#include "tests/game/localization/FakeLocField.h"

namespace frybloom {
namespace {

// --- the loop as described, with no short cut

int plainLineCount(LocField& field, double widthFactor) {
  // A copy, because the field's text is overwritten with ever longer pieces while the loop reads
  // this one.
  const std::string text = field.text();
  const double w = field.width();
  int lines = 1;
  // Text that fits as it stands is left untouched, including any newlines it already has.
  if (field.textWidth() * widthFactor <= w) return lines;
  std::u32string built;
  for (const char32_t c : fry::utf8::decode(text)) {
    built.push_back(c);
    field.setText(fry::utf8::encode(built));
    if (field.textWidth() * widthFactor > w) {
      ++lines;
      // The search covers everything built so far, not just the current line, and a space turned
      // into a newline is not found again.
      const std::size_t space = built.rfind(U' ');
      if (space != std::u32string::npos) {
        built[space] = U'\n';
      } else {
        // With no space to break at, the newline takes the place of the last character. The added
        // 1000 lines push the count over the line limit, so the attempt is given up and a smaller
        // size is tried.
        built.back() = U'\n';
        lines += 1000;
      }
      field.setText(fry::utf8::encode(built));
    }
  }
  return lines;
}

// A refit passes the centre line and correction of its record and language.
void plainWriteInArea(LocField& field, std::string_view text, int maxLine, double size, double correction = 0,
                      std::optional<double> recordedCentreLine = std::nullopt) {
  field.setBold(true);
  const double w = std::trunc(field.width());
  const double h = std::trunc(field.height());
  // Taken before anything is moved, because the last step changes y. A field at y 100 with height
  // 60 has its centre line at 130, the number the refit tests pass in.
  const double centreLine = recordedCentreLine.value_or(field.y() + field.height() / 2);
  // The loop takes one point off before it measures, so one is added here: a requested 20 starts
  // at 21 and is first tried at 20. A size of -1 stands for the field's own size.
  double s = (size == -1 ? field.fontSize() : size) + 1;
  if (s < 0) s = 30;
  // Rounding to whole percent lets a ratio such as 0.8 be compared exactly. At 75 and 80 percent
  // widths count a tenth more.
  const long percent = std::lround(field.screenScaleRatio() * 100);
  const double widthFactor = percent == 75 || percent == 80 ? 1.1 : 1.0;
  // Larger than the line limits used here, so the first attempt is made even if the field's old
  // text would already fit.
  int lines = 10000;
  int attempts = 0;
  // The margin of 5 is missing from the line count, so text can pass as one line and still fail
  // here: in a field 130 wide, a text 128 wide needs 133.
  while (lines > maxLine || field.textHeight() + 5 > h || field.textWidth() * widthFactor + 5 > w) {
    // The previous attempt may have left newlines or a lost character in the field. Setting the
    // text ahead of the attempt check also means that giving up after 100 attempts leaves it
    // whole.
    field.setText(text);
    if (++attempts > 100) break;
    s -= 1;
    field.setFontSize(s);
    lines = plainLineCount(field, widthFactor);
  }
  // The correction comes after the fit and is not checked against the box again. The height on the
  // next line is measured at the corrected size, so the text is centred as it will be shown.
  field.setFontSize(field.fontSize() + correction);
  field.setY(-2 + centreLine - field.textHeight() * field.screenScaleRatio() / 2);
}

// --- a field whose letters change width from size to size in no order, and
// whose pairs "fi" and "AV" draw narrower than their letters

class WobblyField : public testing::FakeLocField {
 public:
  using FakeLocField::FakeLocField;

  // Adds up one line at a time and returns the widest. A newline also forgets the previous letter,
  // so a pair split over two lines is not drawn together.
  double textWidth() const override {
    double widest = 0;
    double line = 0;
    char32_t previous = 0;
    for (const char32_t c : fry::utf8::decode(text())) {
      if (c == U'\n') {
        line = 0;
        previous = 0;
        continue;
      }
      const auto salt = static_cast<unsigned>(c) * 2654435761u + static_cast<unsigned>(fontSize()) * 40503u;
      // The remainder runs from 0 to 96, so a letter is between 0.35 and 0.83 of the font size
      // wide. It depends on the letter and the size alone, which gives both loops the same
      // measurements.
      line += fontSize() * (0.35 + static_cast<double>(salt % 97) / 200);
      if ((previous == U'f' && c == U'i') || (previous == U'A' && c == U'V')) line -= fontSize() * 0.4;
      widest = std::max(widest, line);
      previous = c;
    }
    return widest;
  }
  // Dividing by 1.2 takes out the base class's line height. A line is 23 high at size 20 but 24.3
  // at size 18, so a smaller size can be taller and a loop that relies on steady shrinking would
  // go wrong.
  double textHeight() const override {
    const double wobble = static_cast<int>(fontSize()) % 3 == 0 ? 1.35 : 1.15;
    return FakeLocField::textHeight() / 1.2 * wobble;
  }
};

// Holds one call of the fitting: the field's box and own font size, then the text, line limit and
// requested size. The ratio matters at 0.75 and 0.8, where widths count a tenth more.
struct FitCase {
  const char* name;
  double width, height, fontSize;
  std::string text;
  int maxLine;
  double size;
  double ratio = 1;
};

// GoogleTest finds this by argument type and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

// Two cases can never fit and use up all 100 attempts: a height of 3 is below the margin of 5, and
// a limit of 0 lines is below the single line that any text counts as.
const FitCase FIT_CASES[] = {
    {"ShortWordFitsAtOnce", 200, 40, 12, "play", 1, 20},
    {"OneLineShrinks", 130, 50, 36, "please wait a moment", 1, 36},
    {"OneLineSqueezedField", 130, 50, 36, "please wait a moment", 1, 36, 0.8},
    {"TwoLinesBreakAtSpaces", 90, 80, 20, "tap here to resume the game", 2, 20},
    {"ThreeLinesWithPairs", 80, 120, 30, "fine AVenue fish finder", 3, 30},
    {"WordLongerThanTheField", 60, 100, 20, "abcdefghijklmnop", 3, 20},
    {"NeverHighEnough", 500, 3, 20, "some words here", 1, 20},
    {"NoLineAllowed", 500, 100, 20, "ok", 0, 20},
    {"OwnSizeRequested", 100, 40, 18, "more games", 2, -1},
    {"CyrillicTwoLines", 100, 70, 24, "нажми здесь, чтобы продолжить", 2, 24},
    {"BrokenBytesInTheText", 70, 60, 20, "ab\xff\xfe cd ef gh", 2, 20},
};

class FittingEquivalenceTest : public ::testing::TestWithParam<FitCase> {};

// Fits two equal fields, one by the written-out loop and one by the real code. Each needs its own
// field, since fitting leaves its text, size and position behind.
template <class Field>
void expectSameFit(const FitCase& c) {
  auto plain = std::make_shared<Field>(c.width, c.height, c.fontSize, 100);
  auto fitted = std::make_shared<Field>(c.width, c.height, c.fontSize, 100);
  plain->ratio = fitted->ratio = c.ratio;
  plainWriteInArea(*plain, c.text, c.maxLine, c.size);
  LocalizationCore loc{LocalizationServices{}};
  loc.writeInArea(fitted, c.text, c.maxLine, c.size);
  EXPECT_EQ(fitted->text(), plain->text());
  EXPECT_EQ(fitted->fontSize(), plain->fontSize());
  EXPECT_DOUBLE_EQ(fitted->y(), plain->y());
}

TEST_P(FittingEquivalenceTest, EvenlyMeasuredField) { expectSameFit<testing::FakeLocField>(GetParam()); }
TEST_P(FittingEquivalenceTest, OddlyMeasuredField) { expectSameFit<WobblyField>(GetParam()); }

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FittingEquivalenceTest, ::testing::ValuesIn(FIT_CASES),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string{info.param.name}; });

// --- the same on runtime fields, measured by the real layout

struct RuntimeFitCase {
  const char* name;
  double width, height, fontSize;
  bool wordWrap;
  std::string text;
  int maxLine;
};

void PrintTo(const RuntimeFitCase& c, std::ostream* os) { *os << c.name; }

// Called twice for a case, this gives two separate fields with the same box, format and y, so any
// difference at the end comes from the fitting.
std::shared_ptr<fry::TextField> runtimeField(const RuntimeFitCase& c) {
  auto field = fry::make<fry::TextField>();
  field->setSize(c.width, c.height);
  field->setWordWrap(c.wordWrap);
  fry::text::TextFormat format;
  format.size = c.fontSize;
  format.align = fry::text::Align::Center;
  field->setDefaultTextFormat(format);
  field->setY(40);
  return field;
}

class RuntimeFittingEquivalenceTest : public ::testing::TestWithParam<RuntimeFitCase> {};

TEST_P(RuntimeFittingEquivalenceTest, SameTextSizeAndPlace) {
  const RuntimeFitCase& c = GetParam();
  auto plain = runtimeField(c);
  auto fitted = runtimeField(c);
  // The written-out loop works on the LocField interface, so the runtime field is wrapped for it,
  // while the real code is handed the field itself.
  TextFieldLocField plainView(*plain);
  plainWriteInArea(plainView, c.text, c.maxLine, c.fontSize);
  LocalizationCore loc{LocalizationServices{}};
  loc.writeInArea(*fitted, c.text, c.maxLine, c.fontSize);
  EXPECT_EQ(fitted->text(), plain->text());
  EXPECT_EQ(fitted->getTextFormat().size, plain->getTextFormat().size);
  EXPECT_DOUBLE_EQ(fitted->y(), plain->y());
}

// The Thai and Chinese texts have no space, so the loop finds nowhere to break them and can only
// shrink them or, in the wrapped field, leave the lines to the layout.
INSTANTIATE_TEST_SUITE_P(
    Languages, RuntimeFittingEquivalenceTest,
    ::testing::Values(
        RuntimeFitCase{"EnglishOneLine", 130, 50, 36, false, "please wait", 1},
        RuntimeFitCase{"EnglishTwoLines", 176, 60, 34, false, "do not ask again", 2},
        RuntimeFitCase{"RussianOneLine", 130, 50, 36, false, "подожди, пожалуйста...", 1},
        RuntimeFitCase{"RussianTwoLines", 200, 80, 34, false, "нажми здесь, чтобы продолжить", 2},
        RuntimeFitCase{"ArabicTwoLines", 200, 90, 34, false, "هل تريد مغادرة اللعبة؟", 2},
        RuntimeFitCase{"ThaiOneLine", 130, 50, 36, false, "กรุณารอสักครู่", 1},
        RuntimeFitCase{"HindiTwoLines", 180, 90, 34, false, "क्या तुम खेल छोड़ना चाहते हो?", 2},
        RuntimeFitCase{"ChineseWrappedField", 124, 40, 26, true, "请稍候，马上就好", 2}),
    [](const ::testing::TestParamInfo<RuntimeFitCase>& info) { return std::string{info.param.name}; });

// --- refits: a field left alone since its last fit is not measured again

// Keeps a revision as a runtime field does, and counts width measurements.
class RevisedField : public testing::FakeLocField {
 public:
  using FakeLocField::FakeLocField;
  // Every setter that can alter a measurement raises the revision, even for an equal value. Moving
  // the field with setY() does not, so the placing at the end of a fit does not count as a change.
  void setText(std::string_view text) override {
    ++_revision;
    FakeLocField::setText(text);
  }
  void setFontSize(double size) override {
    ++_revision;
    FakeLocField::setFontSize(size);
  }
  void setBold(bool bold) override {
    ++_revision;
    FakeLocField::setBold(bold);
  }
  // Counting the calls shows whether a refit measured at all, which the resulting text and size
  // cannot tell. The counter is mutable because measuring is const.
  double textWidth() const override {
    ++widthMeasures;
    return FakeLocField::textWidth() * _wideness;
  }
  std::optional<std::uint64_t> revision() const override { return _revision; }
  // A change that keeps text and box but not the measurements (another font).
  void setWideness(double wideness) {
    ++_revision;
    _wideness = wideness;
  }

  mutable int widthMeasures = 0;

 private:
  std::uint64_t _revision = 1;
  double _wideness = 1;
};

constexpr std::size_t SWEDISH = 16;  // fitted texts end two points smaller
constexpr double SWEDISH_CORRECTION = -2;

// Each test runs the real class on one field and the written-out loop on its twin, step for step,
// so a refit that was skipped must still end where a full one would.
class RefitTest : public ::testing::Test {
 protected:
  TranslateClass loc{LocalizationServices{std::filesystem::path{FRY_SOURCE_ASSETS} / "lang", nullptr, "en"}};
};

TEST_F(RefitTest, AnUntouchedFieldIsNotMeasuredAgainAndEndsAsAFullRefitWould) {
  auto fitted = std::make_shared<RevisedField>(70, 60, 20, 100);
  testing::FakeLocField plain(70, 60, 20, 100);
  loc.writeInArea(fitted, "bahasa melayu", 2, 20);
  plainWriteInArea(plain, "bahasa melayu", 2, 20);
  // Unbroken, the 13 characters are 130 wide at size 20. Split at the space, the longer line is
  // 60, and 65 with the margin fits into 70, so size 20 holds.
  ASSERT_EQ(fitted->text(), "bahasa\nmelayu");

  // Areas are refitted with their current, broken text: the first refit
  // measures it, the next finds nothing changed.
  loc.changeLang(SWEDISH);
  plainWriteInArea(plain, plain.text(), 2, 20, SWEDISH_CORRECTION, 130);
  // Cleared after the first refit, so only the second change of language is counted.
  fitted->widthMeasures = 0;
  // Going back to a language without a correction must undo the two points, although nothing is
  // measured for it.
  loc.changeLang(0);
  plainWriteInArea(plain, plain.text(), 2, 20, 0, 130);
  EXPECT_EQ(fitted->widthMeasures, 0);
  EXPECT_EQ(fitted->text(), plain.text());
  EXPECT_EQ(fitted->fontSize(), plain.fontSize());
  EXPECT_DOUBLE_EQ(fitted->y(), plain.y());
}

TEST_F(RefitTest, AFieldChangedSinceItsLastFitIsMeasuredAgain) {
  auto fitted = std::make_shared<RevisedField>(70, 60, 20, 100);
  testing::FakeLocField plain(70, 60, 20, 100);
  loc.writeInArea(fitted, "ok", 2, 20);
  plainWriteInArea(plain, "ok", 2, 20);
  fitted->setText("much longer words");
  // The twin gets the same text, since its refit below starts from what the field holds.
  plain.setText("much longer words");

  fitted->widthMeasures = 0;
  loc.redrawAreas();
  // The new text ends at size 11 as "much longer" over "words": 11 characters take 60.5, and 65.5
  // with the margin. At size 12 they would need 71 in a width of 70.
  plainWriteInArea(plain, plain.text(), 2, 20, 0, 130);
  EXPECT_GT(fitted->widthMeasures, 0);
  EXPECT_EQ(fitted->text(), plain.text());
  EXPECT_EQ(fitted->fontSize(), plain.fontSize());
}

TEST_F(RefitTest, AFieldThatMeasuresDifferentlyNowIsMeasuredAgain) {
  auto fitted = std::make_shared<RevisedField>(70, 60, 20, 100);
  // The twin has to be a RevisedField as well, because the plain fake has no wideness to change.
  RevisedField plain(70, 60, 20, 100);
  loc.writeInArea(fitted, "ok then", 1, 20);
  plainWriteInArea(plain, "ok then", 1, 20);
  loc.redrawAreas();  // now nothing changed
  plainWriteInArea(plain, plain.text(), 1, 20, 0, 130);
  // A character is now 0.8 of the font size wide, so the seven fit at size 11 with 61.6 + 5 =
  // 66.6, while size 12 would need 72.2 in a width of 70.
  fitted->setWideness(1.6);
  plain.setWideness(1.6);

  fitted->widthMeasures = 0;
  loc.redrawAreas();
  plainWriteInArea(plain, plain.text(), 1, 20, 0, 130);
  EXPECT_GT(fitted->widthMeasures, 0);
  EXPECT_EQ(fitted->fontSize(), plain.fontSize());
  EXPECT_LT(fitted->fontSize(), 20);
}

TEST_F(RefitTest, RuntimeFieldRefitsAsAFullRefitWould) {
  const RuntimeFitCase c{"", 120, 60, 30, false, "norsk bokmål og mer", 2};
  auto fitted = runtimeField(c);
  auto plain = runtimeField(c);
  TextFieldLocField plainView(*plain);
  loc.writeInArea(*fitted, c.text, c.maxLine, c.fontSize);
  plainWriteInArea(plainView, c.text, c.maxLine, c.fontSize);

  // Going to the correction, away and back shows that it does not pile up: each refit starts from
  // the requested 30, not from the size the last one left.
  for (const std::size_t row : {SWEDISH, std::size_t{0}, SWEDISH}) {
    loc.changeLang(row);
    plainWriteInArea(plainView, std::string{plain->text()}, c.maxLine, c.fontSize, row == SWEDISH ? SWEDISH_CORRECTION : 0, 70);
    EXPECT_EQ(fitted->text(), plain->text());
    EXPECT_EQ(fitted->getTextFormat().size, plain->getTextFormat().size);
    EXPECT_DOUBLE_EQ(fitted->y(), plain->y());
  }

  // Touched from outside: a wider box lets the text grow back.
  fitted->setWidth(400);
  plain->setWidth(400);
  loc.redrawAreas();
  // The loop above ended on the Swedish row, so its correction still applies.
  plainWriteInArea(plainView, std::string{plain->text()}, c.maxLine, c.fontSize, SWEDISH_CORRECTION, 70);
  EXPECT_EQ(fitted->text(), plain->text());
  EXPECT_EQ(fitted->getTextFormat().size, plain->getTextFormat().size);
}

}  // namespace
}  // namespace frybloom
