/*
 * Resolves dotted names against the display tree for reads and writes. Both entry points split the
 * path, walk every name but the last with step, and use the last as a property of the node
 * reached. A ScriptObject is asked before the plain display properties, so it can add names or
 * replace the ordinary meaning of one. Numbers written to display properties pass through
 * setNumber, which keeps them in range.
 */
#include "game/privacy/PropertyPath.h"

#include "game/privacy/ScriptNumbers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/privacy/ScriptObject.h"
#include "game/privacy/TextFieldAccess.h"
#include "runtime/base/AssetError.h"
#include "runtime/display/Clip.h"

namespace frybloom {
namespace {

// The list has at least one name, which lets callers use back() unchecked: "mc.x" gives "mc" and
// "x", "mc." gives "mc" and an empty name, and an empty path gives one empty name. The views point
// into `path` and must not outlive its text.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = path.find('.', start);
    names.push_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return names;
}

// An object's own part hides a display child of the same name. A null result ends the caller's
// walk.
fry::Node* step(fry::Node* from, std::string_view name) {
  if (auto* so = dynamic_cast<ScriptObject*>(from))
    if (fry::Node* part = so->scriptPart(name)) return part;
  return from->getChildByName(std::string(name));
}

bool isContainer(fry::Node* n) { return dynamic_cast<fry::Sprite*>(n) != nullptr; }

// A numeric property takes a number within its use's range: a script that writes x:'abc'
// leaves x alone rather than putting the node at NaN, and x:'1e300' puts it at the edge.
bool setNumber(const GlobalValue& v, NumberUse use, const std::function<void(double)>& set) {
  // The result is true even when nothing was set, because it reports that the property exists, not
  // that the value was usable.
  if (auto d = scriptNumber(v, use)) set(*d);
  return true;
}

bool gotoFrame(fry::Node* target, const GlobalValue& value, bool play) {
  auto* clip = dynamic_cast<fry::Clip*>(target);
  if (!clip) return false;
  try {
    // A number is tried before a label, so a label whose text reads as a number cannot be reached
    // by name. The frame is clamped and cut first: 0 goes to frame 1 and 2.9 to frame 2.
    if (auto n = scriptWhole(value, NumberUse::Frame)) {
      int frame = *n;
      play ? clip->gotoAndPlay(frame) : clip->gotoAndStop(frame);
    } else {
      std::string label = value.text();
      play ? clip->gotoAndPlay(label) : clip->gotoAndStop(label);
    }
  } catch (const fry::AssetError&) {
    // A jump the clip rejects with AssetError becomes a failed write instead of stopping the
    // script's caller.
    return false;
  }
  return true;
}

}  // namespace

std::optional<GlobalValue> readDisplayProperty(fry::Node& n, std::string_view name) {
  // Text fields must answer first, since they report width and height from their field box and
  // would otherwise fall to the general values below.
  if (auto text = readTextFieldProperty(n, name)) return text;
  if (name == "x") return n.x();
  if (name == "y") return n.y();
  if (name == "alpha") return n.alpha();
  if (name == "visible") return n.visible();
  if (name == "rotation") return n.rotation();
  if (name == "scaleX") return n.scaleX();
  if (name == "scaleY") return n.scaleY();
  if (name == "width") return n.width();
  if (name == "height") return n.height();
  if (name == "mouseEnabled") return n.mouseEnabled();
  if (name == "mouseChildren") return n.mouseChildren();
  if (name == "buttonMode") return n.buttonMode();
  if (name == "name") return n.name();
  if (name == "numChildren") return n.numChildren();
  if (auto* clip = dynamic_cast<fry::Clip*>(&n)) {
    if (name == "currentFrame") return clip->currentFrame();
    if (name == "totalFrames") return clip->totalFrames();
    if (name == "currentLabel") return clip->currentLabel();
  }
  return std::nullopt;
}

bool writeDisplayProperty(fry::Node& n, std::string_view name, const GlobalValue& v) {
  if (name == "x") return setNumber(v, NumberUse::Position, [&](double d) { n.setX(d); });
  if (name == "y") return setNumber(v, NumberUse::Position, [&](double d) { n.setY(d); });
  if (name == "alpha") return setNumber(v, NumberUse::Alpha, [&](double d) { n.setAlpha(d); });
  if (name == "rotation") return setNumber(v, NumberUse::Rotation, [&](double d) { n.setRotation(d); });
  if (name == "scaleX") return setNumber(v, NumberUse::Scale, [&](double d) { n.setScaleX(d); });
  if (name == "scaleY") return setNumber(v, NumberUse::Scale, [&](double d) { n.setScaleY(d); });
  if (name == "width") return setNumber(v, NumberUse::Size, [&](double d) { n.setWidth(d); });
  if (name == "height") return setNumber(v, NumberUse::Size, [&](double d) { n.setHeight(d); });
  // The comma operator runs the setter and then returns true; the boolean properties below use the
  // same form.
  if (name == "visible") return n.setVisible(v.toBool()), true;
  if (name == "mouseEnabled") return n.setMouseEnabled(v.toBool()), true;
  if (name == "mouseChildren") return n.setMouseChildren(v.toBool()), true;
  if (name == "buttonMode") return n.setButtonMode(v.toBool()), true;
  return false;
}

GlobalValue readPath(fry::Node* from, std::string_view path) {
  if (!from) return {};
  auto names = splitPath(path);
  fry::Node* at = from;
  // The loop stops one short of the end: for "mc.b0.visible" it steps to mc and then b0, and
  // "visible" is left to be read on b0.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    at = step(at, names[i]);
    if (!at) return {};
  }
  std::string_view last = names.back();
  if (auto* so = dynamic_cast<ScriptObject*>(at))
    if (auto v = so->scriptGet(last)) return *v;
  if (auto v = readDisplayProperty(*at, last)) return *v;
  return {};
}

bool writePath(fry::Node* from, std::string_view path, const GlobalValue& value) {
  // The starting object must itself be a container, even for a path of one name.
  if (!from || !isContainer(from)) return false;
  auto names = splitPath(path);
  fry::Node* at = from;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    at = step(at, names[i]);
    if (!at || !isContainer(at)) return false;
  }
  std::string_view last = names.back();
  // Frame names are handled before scriptSet, so no object can give them another meaning. With a
  // path of just "frameS", the clip is `from` itself.
  if (last == "frameS" || last == "frameP") return gotoFrame(at, value, last == "frameP");
  if (auto* so = dynamic_cast<ScriptObject*>(at))
    if (so->scriptSet(last, value)) return true;
  return writeDisplayProperty(*at, last, value);
}

}  // namespace frybloom
