/*
 * Lets the player choose a year of birth by dragging a wheel or holding its buttons, and derives
 * the age from it. A press only selects an input mode and, on a button, makes one step at once;
 * the frame listener then adds movement to a running sum and steps whenever it passes a threshold.
 * Lifting the pointer returns to idle. The current year is read once in setUp, so input waits
 * until the element is on the stage.
 */
#include "game/privacy/elements/PubScroll.h"

#include "game/privacy/ScriptNumbers.h"

#include <chrono>
#include <ctime>
#include <string>

#include "game/privacy/CtrlEU.h"
#include "game/privacy/elements/ElementClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/text/TextField.h"

namespace frybloom {
namespace {

int systemYear() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

PubScroll::PubScroll() {
  _mc = createElementClip("McScroll");
  _mc->setName("mc");
  addChild(_mc);
  _added = on(fry::ev::ADDED_TO_STAGE, [this](fry::Event&) { setUp(); });
  _press = _mc->on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) { onPress(e); });
}

void PubScroll::setUp() {
  if (_setUp) return;
  _setUp = true;
  CtrlEU* ctrl = CtrlEU::INS();
  // A year source set on the controller goes before the system clock.
  _currentYear = ctrl && ctrl->currentYear ? ctrl->currentYear() : systemYear();
  _year = _currentYear - _ageAdult;
  showInitialLook();
  if (fry::TextField* t = textChild(_mc.get(), "txt")) t->setMouseEnabled(false);
  _frame = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { onFrame(); });
  if (fry::Stage* s = stage()) {
    // Listened for on the stage, so a release outside the wheel also ends the drag or hold.
    _release = s->on(fry::ev::MOUSE_UP, [this](fry::Event&) { release(); });
  }
}

// Before the first step no year sits in the middle: with a current year of 2024 and an adult age
// of 18 the lines are 2006, dashes and 2007.
void PubScroll::showInitialLook() {
  _initialLook = true;
  setChildText(_mc.get(), "txt",
               std::to_string(_year) + "\n---\n" + std::to_string(_year + 1) + "\n");
}

void PubScroll::showLook() {
  _initialLook = false;
  std::string after = _year + 1 > _currentYear ? std::string() : std::to_string(_year + 1);
  setChildText(_mc.get(), "txt", std::to_string(_year - 1) + "\n" + std::to_string(_year) + "\n" + after + "\n");
}

void PubScroll::step(int direction) {
  _moved = true;
  // In the initial look _year is already the line above the dashes, so a step up only moves it to
  // the middle. A step down takes the line below: from 2006, up selects 2006 and down 2007.
  if (direction < 0 && _initialLook) {
    showLook();
    return;
  }
  int next = _year + (direction < 0 ? -1 : 1);
  if (next <= _currentYear) _year = next;
  showLook();
}

double PubScroll::pointerY() const {
  fry::Stage* s = stage();
  return s ? s->pointer().position().y : 0;
}

void PubScroll::onPress(fry::Event& e) {
  if (!_setUp) return;
  fry::Node* part = childOnPath(dynamic_cast<fry::Node*>(e.target()), _mc.get());
  std::string name = part ? part->name() : std::string();
  if (name == "btnUp") {
    _sum = 0;
    _input = Input::HoldingUp;
    step(-1);
  } else if (name == "btnDown") {
    _sum = 0;
    _input = Input::HoldingDown;
    step(+1);
  } else if (_input == Input::Idle) {
    // Reached only from idle, so a second press elsewhere on the clip doesn't turn a button hold
    // into a drag.
    _input = Input::Dragging;
    _sum = 0;
    _reference = pointerY();
  }
}

void PubScroll::release() { _input = Input::Idle; }

void PubScroll::onFrame() {
  switch (_input) {
    case Input::Idle: return;
    // The reference moves only when a step is made, so the offset is added again on each frame and
    // a longer drag turns the wheel faster. A pointer resting 5 above it gives 5, 10, 15, 20, 25
    // and steps to the earlier year on the fifth frame.
    case Input::Dragging: _sum += _reference - pointerY(); break;
    // At 3 a frame the sum passes 21 on the eighth frame (24), so a held button repeats every
    // eight frames after its immediate step.
    case Input::HoldingDown: _sum -= HOLD_SPEED; break;
    case Input::HoldingUp: _sum += HOLD_SPEED; break;
  }
  if (_sum > STEP_SUM) {
    _sum = 0;
    _reference = pointerY();
    step(-1);
  } else if (_sum < -STEP_SUM) {
    _sum = 0;
    _reference = pointerY();
    step(+1);
  }
}

void PubScroll::dispose() {
  _press.cancel();
  _added.cancel();
  _frame.cancel();
  _release.cancel();
  _input = Input::Idle;
  PubEf::dispose();
}

std::optional<GlobalValue> PubScroll::scriptGet(std::string_view name) {
  if (name == "userAge") return userAge();
  if (name == "yearMoved") return _moved;
  if (name == "yearUser") return _year;
  return PubEf::scriptGet(name);
}

bool PubScroll::scriptSet(std::string_view name, const GlobalValue& v) {
  if (name == "ageAdult") {
    _ageAdult = scriptWhole(v, NumberUse::Count).value_or(0);
    if (_setUp) {
      // After setup a new adult age discards the year chosen so far; before it, the value is only
      // stored for setUp to use.
      _year = _currentYear - _ageAdult;
      showInitialLook();
    }
    return true;
  }
  if (name == "yearUser") {
    int y = scriptWhole(v, NumberUse::Count).value_or(0);
    // Before setup the current year is still 0 and can't serve as a limit. Afterwards a later year
    // is ignored, though the wheel still leaves its initial look.
    if (!_setUp || y <= _currentYear) _year = y;
    if (_setUp) showLook();
    return true;
  }
  return PubEf::scriptSet(name, v);
}

}  // namespace frybloom
