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
  double delta = 0;  // a wheel's turn in notches: above 0 away from the user (the page goes up)
};

// Key codes of the keys the game reacts to.
namespace key {
inline constexpr int BACK = 0x01000016;
inline constexpr int MENU = 0x01000012;
inline constexpr int SEARCH = 0x0100001F;
// The device's volume and media keys.
inline constexpr int VOLUME_UP = 0x01000030;
inline constexpr int VOLUME_DOWN = 0x01000031;
inline constexpr int VOLUME_MUTE = 0x01000032;
inline constexpr int MEDIA_PLAY_PAUSE = 0x01000033;
inline constexpr int MEDIA_STOP = 0x01000034;
inline constexpr int MEDIA_NEXT = 0x01000035;
inline constexpr int MEDIA_PREVIOUS = 0x01000036;
inline constexpr int MEDIA_REWIND = 0x01000037;
inline constexpr int MEDIA_FAST_FORWARD = 0x01000038;
inline constexpr int ESCAPE = 27;
inline constexpr int ENTER = 13;
inline constexpr int SPACE = 32;

// A key of the device itself (back, menu, search, volume, media), not of a keyboard's typing.
constexpr bool isDeviceKey(int code) { return code == BACK || code == MENU || code == SEARCH || (code >= VOLUME_UP && code <= MEDIA_FAST_FORWARD); }
}  // namespace key

class KeyEvent : public Event {
 public:
  KeyEvent(std::string type, int keyCode) : Event(std::move(type), true, true), keyCode(keyCode) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<KeyEvent>(*this); }
  int keyCode;
};

}  // namespace fry
