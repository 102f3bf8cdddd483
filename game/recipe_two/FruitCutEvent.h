#pragma once
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace fry {
class Clip;
}

namespace frybloom {

// Sent on a cut target by its FruitCutControl once the pointer has passed its markers in order. It does
// not bubble: the scene listens on the target it armed.
class FruitCutEvent : public fry::Event {
 public:
  static constexpr const char* FRUIT_IS_CUTTED = "fruit is cutted";
  FruitCutEvent(std::string type, fry::Clip* currentFruit) : Event(std::move(type), false), currentFruit(currentFruit) {}
  std::unique_ptr<fry::Event> clone() const override { return std::make_unique<FruitCutEvent>(*this); }
  fry::Clip* currentFruit;
};

}  // namespace frybloom
