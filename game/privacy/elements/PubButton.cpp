/*
 * Builds a button from a picture and a centred label and routes script properties to one or the
 * other. The constructor lays the label out from the picture's size, so the picture has to come
 * first; a later label size only moves the label vertically. Names not handled here go on to
 * PubEf.
 */
#include "game/privacy/elements/PubButton.h"

#include "game/privacy/ScriptNumbers.h"

#include <cmath>

#include "game/privacy/elements/GM.h"
#include "game/privacy/elements/PubPicture.h"
#include "game/privacy/elements/PubText.h"

namespace frybloom {

PubButton::PubButton() {
  setButtonMode(true);
  _bg = fry::make<PubPicture>();
  _bg->setName("bg");
  _bg->setDefPic("BmpBtnHoney");
  addChild(_bg);
  _txt = fry::make<PubText>();
  _txt->setName("txt");
  _txt->setTextSize(DFL_SIZE);
  _txt->setColor(0);
  _txt->setAlign("center");
  double bw = _bg->picWidth(), bh = _bg->picHeight();
  // A picture 200 wide gets a field 180 wide at x 10; the field is 36 + 10 = 46 high.
  _txt->tf()->setSize(0.9 * bw, DFL_SIZE + _adt);
  _txt->setPosition((bw - _txt->tf()->fieldWidth()) / 2, (bh - _txt->tf()->fieldHeight()) / 2);
  _txt->setText("Accept");
  addChild(_txt);
}

void PubButton::setLabel(std::string_view text) { _txt->setText(text); }

void PubButton::setLabelSize(double size) {
  if (!std::isfinite(size) || size <= 0) return;
  _txt->setTextSize(size);
  _txt->tf()->setHeight(size + _adt);
  // For a picture 100 high, size 36 and _adt 10 give 3 + (100 - 46 - 10) / 2 = 25.
  _txt->setY(3 + (_bg->picHeight() - _txt->tf()->fieldHeight() - _adt) / 2);
}

void PubButton::dispose() {
  _txt->dispose();
  _bg->dispose();
  PubEf::dispose();
}

std::optional<GlobalValue> PubButton::scriptGet(std::string_view name) {
  if (name == "adt") return _adt;
  return PubEf::scriptGet(name);
}

bool PubButton::scriptSet(std::string_view name, const GlobalValue& v) {
  if (name == "text") return setLabel(v.isNull() ? std::string() : v.text()), true;
  if (name == "textSize") {
    if (auto size = scriptNumber(v, NumberUse::TextSize)) setLabelSize(*size);
    return true;
  }
  if (name == "textColor") return _txt->setColor(readTextColor(v.text())), true;
  if (name == "color") return GM::setColorHex(*_bg, readPictureColor(v.text())), true;
  if (name == "adt") {
    // Moves nothing by itself: the new value is used at the next textSize.
    if (auto d = scriptNumber(v, NumberUse::Position)) _adt = *d;
    return true;
  }
  return PubEf::scriptSet(name, v);
}

}  // namespace frybloom
