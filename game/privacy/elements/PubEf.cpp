/*
 * Gives each popup element its press handling and its basic script properties. A press on the node
 * sets a flag and passes the stored command list to the CtrlEU instance; subclasses extend
 * scriptGet and scriptSet and fall back to these for names they don't know.
 */
#include "game/privacy/elements/PubEf.h"

#include "game/privacy/ScriptNumbers.h"

#include <cmath>

#include "game/privacy/CtrlEU.h"
#include "runtime/events/Event.h"

namespace frybloom {

// The listener sits on this node itself, so it goes with it.
PubEf::PubEf() : _pressListener(on(fry::ev::MOUSE_DOWN, [this](fry::Event&) { pressed(); })) {}
PubEf::~PubEf() = default;

void PubEf::pressed() {
  // Set even when there is no list, so scripts can poll `clicked` on an element without onPress.
  _clicked = true;
  if (_onPress.empty()) return;
  if (CtrlEU* ctrl = CtrlEU::INS()) {
    std::string commands = _onPress;  // the list may replace this element's own
    ctrl->parseCmdList(commands);
  }
}

void PubEf::setOnStart(const std::string& commands) {
  if (CtrlEU* ctrl = CtrlEU::INS()) ctrl->parseCmdList(commands);
}

void PubEf::dispose() {
  _pressListener.cancel();
}

std::optional<GlobalValue> PubEf::scriptGet(std::string_view name) {
  if (name == "clicked") return _clicked;
  if (name == "onEf") return _onEf;
  if (name == "onPress") return _onPress;
  return std::nullopt;
}

bool PubEf::scriptSet(std::string_view name, const GlobalValue& value) {
  // Runs during the assignment and isn't stored, so scriptGet has no onStart to return.
  if (name == "onStart") return setOnStart(value.text()), true;
  // Null clears the list instead of storing whatever text a null value gives.
  if (name == "onPress") return setOnPress(value.isNull() ? std::string() : value.text()), true;
  if (name == "onEf") return setOnEf(value.isNull() ? std::string() : value.text()), true;
  return false;
}

void PubEf::setScaleFrom(const GlobalValue& value) {
  if (auto s = scriptNumber(value, NumberUse::Scale)) setScale(*s);
}

}  // namespace frybloom
