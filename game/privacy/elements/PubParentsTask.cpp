/*
 * Poses a random arithmetic task, spreads the right result and decoys over six buttons, and tracks
 * the outcome in a state that scripts read. A press is traced to its button and goes through
 * answer(), which compares the number shown with the result. A wrong answer either draws a new
 * task or, at the error limit, ends in the failed state.
 */
#include "game/privacy/elements/PubParentsTask.h"

#include "game/privacy/ScriptNumbers.h"

#include <cmath>
#include <string>

#include "game/privacy/elements/ElementClip.h"
#include "runtime/events/Event.h"
#include "runtime/text/TextField.h"

namespace frybloom {
namespace {

// One generator serves every task in the process; it is seeded randomly on first use, and seed()
// restarts it for all of them.
std::mt19937& generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}

int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator()); }

}  // namespace

void PubParentsTask::seed(unsigned value) { generator().seed(value); }

PubParentsTask::PubParentsTask() {
  _mc = createElementClip("McParentsTask");
  _mc->setName("mc");
  addChild(_mc);
  if (fry::Node* wrong = textChild(_mc.get(), "txt_wrong")) wrong->setVisible(false);
  _press = _mc->on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) { onPress(e); });
  newTask();
}

void PubParentsTask::setVersion(int kind) {
  // Another kind keeps the current one, but a new task is still drawn. The error count and state
  // carry over.
  if (kind == 1 || kind == 2) _version = kind;
  newTask();
}

void PubParentsTask::newTask() {
  fry::TextField* task = textChild(_mc.get(), "txt_task");
  fry::TextField* x = textChild(_mc.get(), "txt_X");
  double xY = x ? x->y() : 0;
  int decoyLow = 0;
  if (_version == 2) {
    // The result is drawn first and the sum built around it, so X is from 11 to 60 and the
    // difference from 0 to 38. With r = 23 and s = 40 the task reads "40 - X = 17".
    int r = uniform(11, 60);
    int s = uniform(r, r + 38);
    _result = r;
    if (task) task->setText(std::to_string(s) + " - X = " + std::to_string(s - r));
    if (x) x->setText("X=?");
    // Measured from txt_X, which doesn't move, so repeated tasks don't drift.
    if (task) task->setY(xY - 70);
    decoyLow = 11;
  } else {
    int a = uniform(1, 9), b = uniform(1, 9);
    _result = a * b;
    if (task) task->setText(std::to_string(a) + " x " + std::to_string(b) + " = ");
    if (x) x->setText("");
    if (task) task->setY(xY - 35);
  }
  for (int i = 5; i >= 0; --i) {
    fry::Node* b = _mc->getChildByName("b" + std::to_string(i));
    if (fry::TextField* t = textChild(b, "txt")) {
      t->setMouseEnabled(false);
      t->setText(std::to_string(uniform(decoyLow, 99)));
    }
  }
  // Written last, over one of the decoys, so at least one button is right. A decoy may equal the
  // result by chance; answer() compares numbers, so that button counts as well.
  setChildText(_mc->getChildByName("b" + std::to_string(uniform(0, 5))), "txt", std::to_string(_result));
}

void PubParentsTask::onPress(fry::Event& e) {
  fry::Node* hit = dynamic_cast<fry::Node*>(e.target());
  fry::Node* button = childOnPath(hit, _mc.get());
  if (!button || button->name().size() != 2 || button->name()[0] != 'b') return;
  int index = button->name()[1] - '0';
  if (index < 0 || index > 5) return;
  answer(index);
}

void PubParentsTask::answer(int buttonIndex) {
  fry::Node* button = _mc->getChildByName("b" + std::to_string(buttonIndex));
  // A button without a text field gives NaN, which equals nothing and so counts as a wrong answer.
  double chosen = buttonNumber(button);
  if (chosen == _result) {
    _state = 1;
    return;
  }
  ++_errorK;
  // With the default limit of 2, the first wrong answer gives state 2 and a new task, the second
  // gives state 3 and leaves the task standing.
  if (_errorK < _errorMax) {
    _state = 2;
    if (fry::Node* wrong = textChild(_mc.get(), "txt_wrong")) wrong->setVisible(true);
    newTask();
  } else {
    _state = 3;
  }
}

void PubParentsTask::dispose() {
  _press.cancel();
  PubEf::dispose();
}

std::optional<GlobalValue> PubParentsTask::scriptGet(std::string_view name) {
  if (name == "state") return _state;
  if (name == "result") return _result;
  if (name == "errorK") return _errorK;
  if (name == "errorMax") return _errorMax;
  return PubEf::scriptGet(name);
}

bool PubParentsTask::scriptSet(std::string_view name, const GlobalValue& v) {
  if (name == "version") return setVersion(scriptWhole(v, NumberUse::Count).value_or(0)), true;
  if (name == "errorMax") return _errorMax = scriptWhole(v, NumberUse::Count).value_or(0), true;
  return PubEf::scriptSet(name, v);
}

}  // namespace frybloom
