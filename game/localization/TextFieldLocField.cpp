/*
 * Lets the text placement work on a runtime text field without keeping that field alive. Calls on
 * the field go through live(), so after the field is gone reads return neutral values (empty text,
 * size 0, font size 12, ratio 1) and writes do nothing. The stage-to-screen ratio is one value
 * shared by all wrappers.
 */
#include "game/localization/TextFieldLocField.h"

#include <algorithm>
#include <cmath>

#include "runtime/text/TextField.h"

namespace frybloom {
namespace {

constexpr double DEFAULT_FONT_SIZE = 12;
// Pango draws nothing below this; a hopeless fit stops shrinking here.
constexpr double SMALLEST_FONT_SIZE = 1;

double& stageToScreenRatio() {
  static double ratio = 1;
  return ratio;
}

}  // namespace

TextFieldLocField::TextFieldLocField(fry::TextField& field) : _address(&field), _node(field.weak()) {}

void TextFieldLocField::setStageToScreenRatio(double ratio) {
  // NaN, infinity, zero and negative ratios are dropped and the previous value stays.
  if (std::isfinite(ratio) && ratio > 0) stageToScreenRatio() = ratio;
}

// A wrapper whose field is gone matches nothing, even if a new field sits at the same address.
bool TextFieldLocField::isFor(const fry::TextField& field) const { return live() == &field; }

fry::TextField* TextFieldLocField::live() const {
  const auto node = _node.lock();
  // The lock ends on return, so the pointer is good only while something else owns the field;
  // fetch it anew in each call instead of storing it.
  return node.get() == _address ? _address : nullptr;
}

bool TextFieldLocField::alive() const { return live() != nullptr; }

std::string TextFieldLocField::text() const {
  const auto* field = live();
  return field ? field->text() : std::string{};
}

void TextFieldLocField::setText(std::string_view text) {
  auto* field = live();
  if (!field) return;
  // Taken before the text is replaced and put back after, so the new text keeps the size and
  // weight set earlier.
  const fry::text::TextFormat format = field->getTextFormat();
  field->setText(text);
  field->setTextFormat(format);
}

double TextFieldLocField::fontSize() const {
  const auto* field = live();
  if (!field) return DEFAULT_FONT_SIZE;
  if (const auto size = field->getTextFormat().size) return *size;
  return field->defaultTextFormat().size.value_or(DEFAULT_FONT_SIZE);
}

void TextFieldLocField::setFontSize(double size) {
  auto* field = live();
  if (!field) return;
  fry::text::TextFormat format;
  format.size = std::max(size, SMALLEST_FONT_SIZE);
  // Both formats are written, since fontSize() reads the text's own format first and then the
  // default one.
  field->setDefaultTextFormat(format);
  field->setTextFormat(format);
}

void TextFieldLocField::setBold(bool bold) {
  auto* field = live();
  if (!field) return;
  fry::text::TextFormat format;
  format.bold = bold;
  field->setDefaultTextFormat(format);
  field->setTextFormat(format);
}

double TextFieldLocField::width() const {
  const auto* field = live();
  return field ? field->width() : 0;
}

double TextFieldLocField::height() const {
  const auto* field = live();
  return field ? field->height() : 0;
}

double TextFieldLocField::y() const {
  const auto* field = live();
  return field ? field->y() : 0;
}

void TextFieldLocField::setY(double y) {
  if (auto* field = live()) field->setY(y);
}

double TextFieldLocField::textWidth() const {
  const auto* field = live();
  return field ? field->textWidth() : 0;
}

double TextFieldLocField::textHeight() const {
  const auto* field = live();
  return field ? field->textHeight() : 0;
}

double TextFieldLocField::screenScaleRatio() const {
  const auto* field = live();
  if (!field) return 1;
  const fry::Matrix m = field->concatenatedMatrix();
  const double across = std::hypot(m.a, m.b);
  const double down = std::hypot(m.c, m.d);
  if (down == 0) return 1;
  // Lengths of the matrix's axes are used, so rotation does not matter. Scale 2 across and 1 down
  // with a stage ratio of 1.5 gives 3.
  return across / down * stageToScreenRatio();
}

std::optional<std::uint64_t> TextFieldLocField::revision() const {
  const auto* field = live();
  if (!field) return std::nullopt;
  return field->layout().revision();
}

}  // namespace frybloom
