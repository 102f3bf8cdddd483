/*
 * Stands in for a text field in tests of the fitting code, with sizes that follow from the text
 * and font size by simple arithmetic, so expected results can be worked out by hand. Setters store
 * what they are given and the measurements are computed anew at each call, so a change of text or
 * size shows at once. The public members let a test set the screen ratio or aliveness and read the
 * bold flag.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "game/localization/LocField.h"
#include "runtime/base/Utf8.h"

namespace frybloom::testing {

// A text field with predictable measurements: every character is half the
// font size wide, every line 1.2 font sizes high.
class FakeLocField : public LocField {
 public:
  FakeLocField(double width, double height, double fontSize, double y = 0)
      : _width(width), _height(height), _fontSize(fontSize), _y(y) {}

  static std::shared_ptr<FakeLocField> make(double width, double height, double fontSize, double y = 0) {
    return std::make_shared<FakeLocField>(width, height, fontSize, y);
  }

  bool alive() const override { return isAlive; }
  std::string text() const override { return _text; }
  void setText(std::string_view text) override { _text = std::string{text}; }
  double fontSize() const override { return _fontSize; }
  void setFontSize(double size) override { _fontSize = size; }
  void setBold(bool bold) override { isBold = bold; }
  double width() const override { return _width; }
  double height() const override { return _height; }
  double y() const override { return _y; }
  void setY(double y) override { _y = y; }

  // Measures the longest line between newlines: "ab\ncde" at size 20 gives 3 * 10 = 30. Empty text
  // gives 0.
  double textWidth() const override {
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start <= _text.size()) {
      std::size_t end = _text.find('\n', start);
      if (end == std::string::npos) end = _text.size();
      // Counts characters, not bytes, so a Cyrillic letter is as wide as a Latin one.
      longest = std::max(longest, fry::utf8::length(std::string_view{_text}.substr(start, end - start)));
      start = end + 1;
    }
    // Fitting can lower the font size below zero; the width then stays at 0 instead of turning
    // negative.
    return std::max(0.0, static_cast<double>(longest) * _fontSize * 0.5);
  }
  double textHeight() const override {
    if (_text.empty()) return 0;
    // Each newline adds a line: two lines at size 20 are 2 * 24 = 48 high.
    return std::max(0.0, static_cast<double>(std::count(_text.begin(), _text.end(), '\n') + 1) * _fontSize * 1.2);
  }
  double screenScaleRatio() const override { return ratio; }

  bool isAlive = true;
  bool isBold = false;
  double ratio = 1;

 private:
  double _width, _height, _fontSize, _y;
  std::string _text;
};

}  // namespace frybloom::testing
