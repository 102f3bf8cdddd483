/*
 * Fits a text into a field by trying sizes downward. barWriteInArea sets the raw text and a size,
 * barClaclLen breaks it into lines, and the loop condition then judges line count, height and
 * width together. Both work on the field itself, so its text and formats are changed when they
 * return.
 */
#include "game/privacy/BarTextFit.h"

#include <cmath>
#include <string>

#include "runtime/text/StyledText.h"
#include "runtime/text/TextField.h"

namespace frybloom {
namespace {

// Horizontal over vertical scale of the field's whole transform.
double screenRatio(const fry::TextField& field) {
  fry::Matrix m = field.concatenatedMatrix();
  double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  return sy > 0 ? sx / sy : 1;
}

}  // namespace

int barClaclLen(fry::TextField& field, double widthFactor) {
  const std::string text = field.text();
  double w = field.fieldWidth();
  int lines = 1;
  if (field.textWidth() * widthFactor <= w) return lines;
  fry::text::StyledText chars(text, {});
  std::string built;
  for (std::size_t i = 0; i < chars.length(); ++i) {
    // Appends whole characters by their byte offsets, so a character of several bytes is not cut.
    std::size_t from = chars.byteOffset(i), to = chars.byteOffset(i + 1);
    std::size_t added = built.size();
    built.append(text, from, to - from);
    field.setText(built);
    if (field.textWidth() * widthFactor > w) {
      ++lines;
      std::size_t space = built.rfind(' ');
      if (space != std::string::npos) {
        built[space] = '\n';
      } else {
        // With no space to break at, the newest character gives way to the break. A first break of
        // this kind takes the count from 1 to 1002, which sends the caller on to a smaller size.
        built.replace(added, std::string::npos, "\n");
        lines += 1000;
      }
      field.setText(built);
    }
  }
  return lines;
}

BarFit barWriteInArea(fry::TextField& field, std::string_view text, int maxLine, double size, bool reCenter) {
  fry::text::TextFormat format = field.defaultTextFormat();
  format.bold = true;
  field.setDefaultTextFormat(format);
  field.setTextFormat(format);
  double w = std::round(field.fieldWidth()), h = std::round(field.fieldHeight());
  // One above the first size to try, since the loop subtracts before it measures: a default size
  // of 20 starts at 21 and tries 20 first.
  double s = (size == -1 ? format.size.value_or(12) : size) + 1;
  if (s < 0) s = 30;
  double ratio = screenRatio(field);
  long percent = std::lround(ratio * 100);
  double widthFactor = percent == 75 || percent == 80 ? 1.1 : 1;
  int lines = 10000, attempts = 0;
  while (lines > maxLine || field.textHeight() + 5 > h || field.textWidth() * widthFactor + 5 > w) {
    // The pass before left its line breaks in the field, so the unbroken text goes back first.
    field.setText(text);
    if (++attempts == 101 || s <= 1) break;  // a text that never fits keeps the last size tried
    s -= 1;
    fry::text::TextFormat sized;
    sized.size = s;
    field.setDefaultTextFormat(sized);
    field.setTextFormat(sized);
    lines = barClaclLen(field, widthFactor);
  }
  if (reCenter) field.setY(-2 + h / 2 - field.textHeight() * ratio / 2);
  return {field.defaultTextFormat().size.value_or(s), lines};
}

}  // namespace frybloom
