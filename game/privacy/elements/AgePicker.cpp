/*
 * Turns presses on a clip's number and back buttons into an entry text, and derives an age and a
 * validity flag from it. One listener on the clip finds the pressed button and hands it to the
 * subclass, whose handlers change the entry through setEntry; updateDisplay then recomputes both
 * values and redraws. Presses count only after the picker has reached the stage, since the labels
 * are written at that moment.
 */
#include "game/privacy/elements/AgePicker.h"

#include "game/privacy/ScriptNumbers.h"

#include <cmath>

#include "game/privacy/elements/ElementClip.h"
#include "runtime/events/Event.h"
#include "runtime/text/TextField.h"

namespace frybloom {
namespace {

constexpr std::uint32_t kEntryGrey = 0xCBCBCB;
constexpr std::uint32_t kEntryRed = 0xFF0000;
constexpr const char* kBackArrow = "\xE2\x86\x90";  // ←

// "b7" gives 7; anything else nothing.
std::optional<int> numberOfButton(const std::string& name) {
  // The back button "bb" fails the digit test below, so it can't be taken for a number.
  if (name.size() < 2 || name[0] != 'b') return std::nullopt;
  int n = 0;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    n = n * 10 + (name[i] - '0');
    // Checked after each digit, so a long name stops early and n can't overflow: "b100" ends at
    // its third digit.
    if (n > 99) return std::nullopt;
  }
  return n;
}

}  // namespace

AgePicker::AgePicker(const std::string& symbol) {
  _mc = createElementClip(symbol);
  _mc->setName("mc");
  addChild(_mc);
  _added = on(fry::ev::ADDED_TO_STAGE, [this](fry::Event&) { setUpButtons(); });
  _press = _mc->on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) { onPress(e); });
}

void AgePicker::setUpButtons() {
  // The clip may reach the stage again; labels and mouse settings are applied only the first time.
  // labelButtons is pure virtual here, so this work can't move into the constructor.
  if (_setUp) return;
  _setUp = true;
  labelButtons();
  setChildText(_mc->getChildByName("bb"), "txt", kBackArrow);
  for (const auto& c : _mc->children())
    if (fry::TextField* t = textChild(c.get(), "txt")) t->setMouseEnabled(false);
  updateDisplay();
}

void AgePicker::onPress(fry::Event& e) {
  if (!_setUp) return;
  fry::Node* button = childOnPath(dynamic_cast<fry::Node*>(e.target()), _mc.get());
  if (!button) return;
  if (button->name() == "bb") pressedBack();
  else if (numberOfButton(button->name())) pressedNumber(*button);
}

void AgePicker::setEntry(std::string entry) {
  _entry = std::move(entry);
  updateDisplay();
}

void AgePicker::updateDisplay() {
  _userAge = _entry.empty() ? 0 : static_cast<int>(GlobalValue(_entry).toInt());
  _correctValue = 0;
  fry::TextField* display = textChild(_mc.get(), "txt_age");
  if (display) {
    // Only the shown text gets the plus; the entry stays "18", so the age is still read as 18.
    display->setText(plusAt18() && _entry == "18" ? _entry + "+" : _entry);
    fry::text::TextFormat grey;
    grey.color = kEntryGrey;
    // Grey goes on at each update, so the red of a rejected entry doesn't outlast it.
    display->setTextFormat(grey);
    display->setDefaultTextFormat(grey);
  }
  // An empty entry is merely unanswered: age 0 and correctValue 0, without the red.
  if (_entry.empty()) return;
  if (_userAge < 1 || _userAge > 99) {
    if (display) {
      fry::text::TextFormat red;
      red.color = kEntryRed;
      display->setTextFormat(red);
    }
    return;
  }
  _correctValue = 1;
}

void AgePicker::dispose() {
  _press.cancel();
  _added.cancel();
  PubEf::dispose();
}

std::optional<GlobalValue> AgePicker::scriptGet(std::string_view name) {
  if (name == "userAge" || name == "yearUser") return _userAge;
  if (name == "correctValue") return _correctValue;
  return PubEf::scriptGet(name);
}

bool AgePicker::scriptSet(std::string_view name, const GlobalValue& v) {
  if (name == "ageAdult") {
    _ageAdult = scriptWhole(v, NumberUse::Count).value_or(0);
    updateDisplay();
    return true;
  }
  if (name == "yearUser") {
    int n = scriptWhole(v, NumberUse::Count).value_or(0);
    // Despite its name this takes an age: 1 to 99 becomes the entry, and a value outside that or
    // an unreadable one clears it.
    setEntry(n > 0 && n < 100 ? std::to_string(n) : std::string());
    return true;
  }
  return PubEf::scriptSet(name, v);
}

void PubAge9Btn::labelButtons() {
  for (int d = 0; d <= 9; ++d) setChildText(mc()->getChildByName("b" + std::to_string(d)), "txt", std::to_string(d));
}

void PubAge9Btn::pressedNumber(fry::Node& button) {
  if (button.name().size() != 2) return;  // the keypad has b0 to b9
  if (entry().size() >= 2) return;
  setEntry(entry() + button.name().substr(1, 1));
}

void PubAge9Btn::pressedBack() {
  if (entry().empty()) return;
  std::string e = entry();
  e.pop_back();
  setEntry(e);
}

void PubAge20Btn::labelButtons() {
  for (int n = 0; n <= 19; ++n) {
    // The labels run downwards: b0 shows 19, b1 shows "18+" and b19 shows 0.
    int age = 19 - n;
    setChildText(mc()->getChildByName("b" + std::to_string(n)), "txt",
                 age == 18 ? std::string("18+") : std::to_string(age));
  }
}

void PubAge20Btn::pressedNumber(fry::Node& button) {
  fry::TextField* t = textChild(&button, "txt");
  if (!t) return;
  // The label is the source of the value, and two characters cut off the plus: "18+" enters "18",
  // "7" enters "7". The 0 on b19 is entered too, but updateDisplay marks it red.
  setEntry(t->text().substr(0, 2));
}

void PubAge20Btn::pressedBack() { setEntry(std::string()); }

}  // namespace frybloom
