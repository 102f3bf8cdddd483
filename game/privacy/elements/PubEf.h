#pragma once
#include <optional>
#include <string>

#include "game/privacy/ScriptObject.h"
#include "game/privacy/elements/IPopupElement.h"
#include "runtime/display/Shape.h"

namespace frybloom {

// The base of every popup element, and on its own (prefix "ctrl") an invisible controller for
// onStart and onEf logic. A press anywhere on what the element draws sets `clicked` and runs
// its onPress list.
class PubEf : public fry::Sprite, public IPopupEnterFramable, public ScriptObject {
 public:
  PubEf();
  ~PubEf() override;

  bool clicked() const { return _clicked; }
  const std::string& onPress() const { return _onPress; }
  void setOnPress(std::string commands) { _onPress = std::move(commands); }
  const std::string& onEf() const override { return _onEf; }
  void setOnEf(std::string commands) override { _onEf = std::move(commands); }
  // Runs the list at once.
  void setOnStart(const std::string& commands);
  // Whether a player can do something with it: a press list, or an input of its own.
  virtual bool offersInput() const { return !_onPress.empty(); }

  void dispose() override;

  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;

 protected:
  // The "scale" of pictures and shapes: both axes, a value that is not a number changes nothing.
  void setScaleFrom(const GlobalValue& value);
  // Called by the press listener; elements that answer presses themselves may add to it.
  virtual void pressed();

 private:
  bool _clicked = false;
  std::string _onPress;
  std::string _onEf;
  fry::Handle _pressListener;
};

}  // namespace frybloom
