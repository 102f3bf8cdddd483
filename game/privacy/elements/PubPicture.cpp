/*
 * Shows one bitmap in a child node that can be swapped while its settings persist. A width or
 * height that was set is remembered and put on each new child, whereas the colour tints the
 * element itself and so outlasts a swap.
 */
#include "game/privacy/elements/PubPicture.h"

#include "game/privacy/ScriptNumbers.h"

#include <cmath>

#include "game/privacy/elements/GM.h"
#include "game/privacy/elements/PubPicBase.h"

namespace frybloom {

PubPicture::PubPicture() {
  // A placeholder, so the size methods have a node to work on before any picture is chosen.
  _bmp = fry::make<fry::Node>();
  _bmp->setName("bmp");
  addChild(_bmp);
}

void PubPicture::setDefPic(std::string_view name) {
  fry::NodePtr next = PubPicBase::INS().bitmap(name);
  if (!next) next = fry::make<fry::Node>();  // an unknown name leaves the picture empty
  next->setName("bmp");
  // Read before the removal, so the new node takes the old one's place in the drawing order.
  int at = getChildIndex(_bmp.get());
  removeChild(_bmp.get());
  addChildAt(next, at < 0 ? 0 : at);
  _bmp = next;
  // Without this a new bitmap would come up in its own size.
  if (_width) _bmp->setWidth(*_width);
  if (_height) _bmp->setHeight(*_height);
}

void PubPicture::setColor(std::uint32_t rgb) { GM::setColorHex(*this, rgb); }

double PubPicture::picWidth() const { return _bmp->width(); }
double PubPicture::picHeight() const { return _bmp->height(); }

void PubPicture::setPicWidth(double w) {
  if (!std::isfinite(w)) return;
  _width = w;
  _bmp->setWidth(w);
}

void PubPicture::setPicHeight(double h) {
  if (!std::isfinite(h)) return;
  _height = h;
  _bmp->setHeight(h);
}

std::optional<GlobalValue> PubPicture::scriptGet(std::string_view name) {
  if (name == "width") return picWidth();
  if (name == "height") return picHeight();
  return PubEf::scriptGet(name);
}

bool PubPicture::scriptSet(std::string_view name, const GlobalValue& v) {
  if (name == "defPic") return setDefPic(v.text()), true;
  if (name == "color") return setColor(readPictureColor(v.text())), true;
  // NAN stands for an unreadable value, which setPicWidth ignores.
  if (name == "width") return setPicWidth(scriptNumber(v, NumberUse::Size).value_or(NAN)), true;
  if (name == "height") return setPicHeight(scriptNumber(v, NumberUse::Size).value_or(NAN)), true;
  if (name == "scale") return setScaleFrom(v), true;
  return PubEf::scriptSet(name, v);
}

}  // namespace frybloom
