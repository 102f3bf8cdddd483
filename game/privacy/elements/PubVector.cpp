/*
 * Shows one built-in shape as the bottom child and lets scripts set its picture, colour, size and
 * scale. A size may be set before the shape exists: it is kept in the optional fields and applied
 * once setDefPic() has found one.
 */
#include "game/privacy/elements/PubVector.h"

#include "game/privacy/ScriptNumbers.h"

#include <cmath>

#include "game/privacy/elements/GM.h"
#include "game/privacy/elements/PubPicBase.h"

namespace frybloom {

void PubVector::setDefPic(std::string_view name) {
  if (_mc) removeChild(_mc.get());
  _mc = PubPicBase::INS().vector(name);
  if (!_mc) return;  // not a built-in shape: the element stays empty
  _mc->setName("mc");
  addChildAt(_mc, 0);
  applySize();
}

void PubVector::applySize() {
  if (!_mc) return;
  if (_width) _mc->setWidth(*_width);
  if (_height) _mc->setHeight(*_height);
}

std::optional<GlobalValue> PubVector::scriptGet(std::string_view name) {
  // Reads the shape's own measure when there is one, otherwise the stored request, or 0 if none
  // was made.
  if (name == "width") return _mc ? _mc->width() : _width.value_or(0);
  if (name == "height") return _mc ? _mc->height() : _height.value_or(0);
  return PubEf::scriptGet(name);
}

bool PubVector::scriptSet(std::string_view name, const GlobalValue& v) {
  if (name == "defPic") return setDefPic(v.text()), true;
  if (name == "color") return GM::setColorHex(*this, readPictureColor(v.text())), true;
  if (name == "width" || name == "height") {
    // A value that gives no number leaves the stored size as it was.
    if (auto d = scriptNumber(v, NumberUse::Size)) (name == "width" ? _width : _height) = *d;
    applySize();
    return true;
  }
  if (name == "scale") return setScaleFrom(v), true;
  return PubEf::scriptSet(name, v);
}

}  // namespace frybloom
