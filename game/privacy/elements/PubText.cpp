/*
 * Shows bold text in a field and turns the first a-tag in it into a styled link. Setters store the
 * raw text or the look and end in show(), which parses the raw text anew, so the link survives a
 * change of font or colour. show() writes the text without the tag, formats the link's range and,
 * when there is an onPress list, has placeLinkButton lay a button over the words. That button is
 * kept for reuse and only taken off its parent when it isn't needed.
 */
#include "game/privacy/elements/PubText.h"

#include "game/privacy/ScriptNumbers.h"

#include <algorithm>
#include <cmath>

#include "game/privacy/elements/GM.h"
#include "game/privacy/elements/PubButton.h"
#include "game/privacy/elements/PubPicture.h"
#include "runtime/text/StyledText.h"

namespace frybloom {
namespace {

// Offsets from find() count bytes, while the field's ranges count characters, so lengths are
// measured through StyledText.
std::size_t codePoints(std::string_view utf8) { return fry::text::StyledText(utf8, {}).length(); }

}  // namespace

PubText::PubText() {
  _tf = fry::make<fry::TextField>();
  _tf->setName("tf");
  _tf->setSelectable(false);
  _tf->setMouseEnabled(false);
  _tf->setMultiline(true);
  _tf->setWordWrap(true);
  _tf->setDefaultTextFormat(elementFormat());
  addChild(_tf);
}

fry::text::TextFormat PubText::elementFormat() const {
  fry::text::TextFormat f;
  f.font = _font;
  f.bold = true;
  // Values never set are left out of the format rather than passed as zero.
  if (_size) f.size = *_size;
  if (_color) f.color = *_color;
  if (_align) f.align = *_align;
  return f;
}

double PubText::textSize() const { return _tf->defaultTextFormat().size.value_or(12); }

void PubText::reapply() {
  fry::text::TextFormat f = elementFormat();
  _tf->setDefaultTextFormat(f);
  show();
}

void PubText::setText(std::string_view text) {
  _text = std::string(text);
  show();
}

void PubText::setTextSize(double size) {
  if (!std::isfinite(size) || size <= 0) return;
  _size = size;
  reapply();
}

void PubText::setFont(std::string font) {
  _font = std::move(font);
  reapply();
}

void PubText::setAlign(std::string_view align) {
  _align = fry::text::parseAlign(align);
  reapply();
}

void PubText::setColor(std::uint32_t rgb) {
  _color = rgb;
  reapply();
}

void PubText::setTextColor(std::uint32_t rgb) {
  _color = rgb;
  reapply();
}

void PubText::show() {
  const std::string& text = _text;
  _tf->setDefaultTextFormat(elementFormat());
  std::size_t a = text.find("<a");
  std::size_t gt = a == std::string::npos ? a : text.find('>', a);
  // Without a complete opening tag the text is shown as it stands, and a button from an earlier
  // link is detached.
  if (gt == std::string::npos) {
    _tf->setText(text);
    if (_btn) _btn->removeFromParent();
    return;
  }
  // With the tag opening at 5, its > at 19 and the closing tag at 25, the link is bytes 20 to 24
  // and the rest starts at 29. Without a closing tag the link runs to the end.
  std::size_t close = text.find("</a>", gt);
  std::string before = text.substr(0, a);
  std::string link = text.substr(gt + 1, close == std::string::npos ? std::string::npos : close - gt - 1);
  std::string after = close == std::string::npos ? std::string() : text.substr(close + 4);
  _tf->setText(before + link + after);

  // The link's own look starts from the element's colour and size; a size never set stays the
  // text's (a size of 0 would hide the words).
  fry::text::TextFormat linkFormat;
  linkFormat.color = _color.value_or(0);
  if (_size) linkFormat.size = *_size;
  linkFormat.underline = false;
  // The value is taken as 8 characters, the length of 0xRRGGBB.
  if (std::size_t p = text.find("color="); p != std::string::npos)
    linkFormat.color = readTextColor(std::string_view(text).substr(p + 6, 8));
  if (std::size_t p = text.find("underline="); p != std::string::npos)
    linkFormat.underline = p + 10 < text.size() && text[p + 10] == '1';
  if (std::size_t p = text.find("textSize="); p != std::string::npos) {
    std::size_t q = p + 9;
    while (q < text.size() && (std::isdigit(static_cast<unsigned char>(text[q])) || text[q] == '.')) ++q;
    double size = readNumber(std::string_view(text).substr(p + 9, q - p - 9));
    // A missing, zero or unreadable number leaves the size chosen above.
    if (q > p + 9 && std::isfinite(size) && size > 0) linkFormat.size = size;
  }
  std::size_t begin = codePoints(before);
  std::size_t end = begin + codePoints(link);
  if (end > begin) _tf->setTextFormat(linkFormat, static_cast<int>(begin), static_cast<int>(end));

  std::size_t press = text.find("onPress=[");
  // A link without a list is styled but gets no button.
  if (press == std::string::npos) {
    if (_btn) _btn->removeFromParent();
    return;
  }
  std::size_t from = press + 9;
  std::size_t to = text.find(']', from);
  placeLinkButton(begin, end, text.substr(from, to == std::string::npos ? std::string::npos : to - from));
}

void PubText::placeLinkButton(std::size_t begin, std::size_t end, const std::string& commands) {
  // Made on first need and not in the constructor: PubButton itself builds a PubText, so creating
  // one there would recurse without end.
  if (!_btn) {
    _btn = fry::make<PubButton>();
    _btn->setName("btn");
  }
  _btn->setLabel("");
  _btn->label()->tf()->setSize(2, 2);
  _btn->setOnPress(commands);
  _btn->background()->setDefPic("BmpBgDark");
  // The sizing below scales the button, so the scale of an earlier placement is cleared first.
  _btn->setScale(1);
  // Keeps the picture from covering the words; the button is here for its presses.
  _btn->setAlpha(0);
  addChild(_btn);  // on top of the text

  auto first = _tf->getCharBoundaries(static_cast<int>(begin));
  // An empty link, or one whose first character has no bounds, leaves nothing to cover.
  if (!first || end <= begin) {
    _btn->setVisible(false);
    return;
  }
  _btn->setVisible(true);
  double width = 0, height = 0;
  auto next = _tf->getCharBoundaries(static_cast<int>(end));
  // When the next character follows on the same line, the width is the distance between the two
  // starts: 40 and 95 give 55.
  if (next && next->y == first->y && next->x > first->x) {
    width = next->x - first->x;
    height = next->h;
  } else {
    // The link ends the text or its line: cover its characters on the first line.
    double right = first->right();
    for (std::size_t i = begin + 1; i < end; ++i)
      if (auto b = _tf->getCharBoundaries(static_cast<int>(i)); b && b->y == first->y) right = std::max(right, b->right());
    width = right - first->x;
    height = first->h;
  }
  _btn->setPosition(_tf->x() + first->x, _tf->y() + first->y);
  if (width > 0) _btn->setWidth(width);
  if (height > 0) _btn->setHeight(height);
}

bool PubText::offersInput() const {
  // A detached button keeps its old list, so it counts only while it has a parent.
  return PubEf::offersInput() || (_btn && _btn->parent() && _btn->offersInput());
}

void PubText::dispose() {
  // Done for a detached button too, since this object still holds it.
  if (_btn) _btn->dispose();
  PubEf::dispose();
}

std::optional<GlobalValue> PubText::scriptGet(std::string_view name) {
  if (name == "textSize") return textSize();
  // The same colour is answered as text here and as a number for textColor.
  if (name == "color") return GlobalValue(static_cast<double>(color())).text();
  if (name == "textColor") return static_cast<double>(color());
  // Gives the words on display, without the tag that setText received.
  if (name == "text") return _tf->text();
  if (name == "width") return _tf->fieldWidth();
  if (name == "height") return _tf->fieldHeight();
  return PubEf::scriptGet(name);
}

bool PubText::scriptSet(std::string_view name, const GlobalValue& v) {
  if (name == "text") return setText(v.isNull() ? std::string() : v.text()), true;
  if (name == "textSize") {
    if (auto size = scriptNumber(v, NumberUse::TextSize)) setTextSize(*size);
    return true;
  }
  if (name == "font") return setFont(v.text()), true;
  if (name == "align") return setAlign(v.text()), true;
  if (name == "color") return setColor(readTextColor(v.text())), true;
  if (name == "textColor") return setTextColor(readTextColor(v.text())), true;
  if (name == "width" || name == "height") {
    if (auto d = scriptNumber(v, NumberUse::Size)) name == "width" ? _tf->setWidth(*d) : _tf->setHeight(*d);
    return true;
  }
  return PubEf::scriptSet(name, v);
}

fry::Node* PubText::scriptPart(std::string_view name) {
  // Null until a link with an onPress list has first been shown.
  if (name == "btn") return _btn.get();
  return PubEf::scriptPart(name);
}

}  // namespace frybloom
