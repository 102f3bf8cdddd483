#pragma once
#include <memory>
#include <optional>

#include "game/privacy/elements/PubEf.h"
#include "runtime/display/Clip.h"

namespace frybloom {

// The year-of-birth wheel (prefix "scroll", clip McScroll): three lines of years, dragged or
// stepped with `btnUp` (earlier) and `btnDown` (later), never past the current year.
class PubScroll : public PubEf {
 public:
  // Its own buttons and wheel take the player's answer.
  bool offersInput() const override { return true; }
  enum class Input { Idle, Dragging, HoldingDown, HoldingUp };
  static constexpr double STEP_SUM = 21;
  static constexpr double HOLD_SPEED = 3;

  PubScroll();
  int userAge() const { return _currentYear - _year; }
  bool yearMoved() const { return _moved; }
  int yearUser() const { return _year; }
  int currentYear() const { return _currentYear; }
  Input input() const { return _input; }
  fry::Clip* mc() const { return _mc.get(); }
  // One step: -1 to the earlier year, +1 to the later one.
  void step(int direction);
  void setUp();

  void dispose() override;
  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;

 private:
  void showInitialLook();
  void showLook();
  void onPress(fry::Event& e);
  void onFrame();
  void release();
  double pointerY() const;

  std::shared_ptr<fry::Clip> _mc;
  int _currentYear = 0;
  int _year = 0;
  int _ageAdult = 18;
  bool _moved = false;
  bool _initialLook = true;
  bool _setUp = false;
  Input _input = Input::Idle;
  double _sum = 0;
  double _reference = 0;
  fry::Handle _added, _press, _frame, _release;
};

}  // namespace frybloom
