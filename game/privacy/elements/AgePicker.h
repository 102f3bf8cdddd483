#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/privacy/elements/PubEf.h"
#include "runtime/display/Clip.h"

namespace frybloom {

// What the two age pickers share: an editor clip `mc` with the age display `txt_age`, a back
// button `bb` and number buttons; the entry is read as `userAge`, and `correctValue` is 1 for an
// age from 1 to 99. Set up when the picker reaches the display.
class AgePicker : public PubEf {
 public:
  // Its own buttons and wheel take the player's answer.
  bool offersInput() const override { return true; }
  int userAge() const { return _userAge; }
  int correctValue() const { return _correctValue; }
  const std::string& entry() const { return _entry; }
  fry::Clip* mc() const { return _mc.get(); }
  bool isSetUp() const { return _setUp; }
  void setUpButtons();

  void dispose() override;
  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;

 protected:
  explicit AgePicker(const std::string& symbol);
  virtual void labelButtons() = 0;
  // A press on the number button of that name.
  virtual void pressedNumber(fry::Node& button) = 0;
  virtual void pressedBack() = 0;
  virtual bool plusAt18() const { return false; }
  void setEntry(std::string entry);
  void updateDisplay();

 private:
  void onPress(fry::Event& e);
  std::shared_ptr<fry::Clip> _mc;
  std::string _entry;
  int _userAge = 0;
  int _correctValue = 0;
  int _ageAdult = 18;
  bool _setUp = false;
  fry::Handle _added;
  fry::Handle _press;
};

// Digit keypad (prefix "agebtns9", clip McAge9): digits b0 to b9, at most two digits entered.
class PubAge9Btn : public AgePicker {
 public:
  PubAge9Btn() : AgePicker("McAge9") {}

 protected:
  void labelButtons() override;
  void pressedNumber(fry::Node& button) override;
  void pressedBack() override;
};

// One-tap ages (prefix "agebtns20", clip McAge20): button bN shows 19 - N, "18+" for 18.
class PubAge20Btn : public AgePicker {
 public:
  PubAge20Btn() : AgePicker("McAge20") {}

 protected:
  void labelButtons() override;
  void pressedNumber(fry::Node& button) override;
  void pressedBack() override;
  bool plusAt18() const override { return true; }
};

}  // namespace frybloom
