#pragma once
#include <memory>
#include <optional>
#include <random>

#include "game/privacy/elements/PubEf.h"
#include "runtime/display/Clip.h"

namespace frybloom {

// The parental check (prefix "prtask"): an arithmetic task with six answer buttons b0 to b5 in
// the clip McParentsTask (`mc`). `state`: -1 no answer yet, 1 solved, 2 a wrong answer and a
// new task, 3 failed after `errorMax` wrong answers.
class PubParentsTask : public PubEf {
 public:
  // Its own buttons and wheel take the player's answer.
  bool offersInput() const override { return true; }
  PubParentsTask();

  int state() const { return _state; }
  int result() const { return _result; }
  int errorK() const { return _errorK; }
  int errorMax() const { return _errorMax; }
  int version() const { return _version; }
  // 1 multiplication, 2 missing number; a new task of that kind at once (others keep the kind).
  void setVersion(int kind);
  fry::Clip* mc() const { return _mc.get(); }
  // Answers with the button of that index (what a press on it does).
  void answer(int buttonIndex);

  // Tests make the tasks repeatable.
  static void seed(unsigned value);

  void dispose() override;
  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;

 private:
  void newTask();
  void onPress(fry::Event& e);

  std::shared_ptr<fry::Clip> _mc;
  int _state = -1;
  int _result = 0;
  int _errorK = 0;
  int _errorMax = 2;
  int _version = 1;
  fry::Handle _press;
};

}  // namespace frybloom
