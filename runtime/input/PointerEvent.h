#pragma once
#include "runtime/events/Event.h"

namespace fry {

class PointerEvent : public Event {
 public:
  PointerEvent(std::string type, double stageX, double stageY, bool bubbles = true)
      : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<PointerEvent>(*this); }
  double stageX, stageY;
  double localX = 0, localY = 0;  // in the target's space
  bool buttonDown = false;
};

// Key codes of the keys the game reacts to.
namespace key {
inline constexpr int BACK = 0x01000016;
inline constexpr int MENU = 0x01000012;
inline constexpr int SEARCH = 0x0100001F;
inline constexpr int ESCAPE = 27;
inline constexpr int ENTER = 13;
inline constexpr int SPACE = 32;
}  // namespace key

class KeyEvent : public Event {
 public:
  KeyEvent(std::string type, int keyCode) : Event(std::move(type), true, true), keyCode(keyCode) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<KeyEvent>(*this); }
  int keyCode;
};

}  // namespace fry
