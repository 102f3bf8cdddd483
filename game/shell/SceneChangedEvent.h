#pragma once
#include <string>

#include "runtime/events/Event.h"

namespace frybloom {

// A scene's request for the next scene; it bubbles up to the root.
class SceneChangedEvent : public fry::Event {
 public:
  static constexpr const char* SCENE_CHANGED = "scene changed";
  static constexpr const char* LEVEL_CHANGED = "level changed";

  SceneChangedEvent(std::string type, std::string label, bool bubbles = true, bool cancelable = false)
      : fry::Event(std::move(type), bubbles, cancelable), label(std::move(label)) {}
  std::unique_ptr<fry::Event> clone() const override { return std::make_unique<SceneChangedEvent>(*this); }

  std::string label;
};

}  // namespace frybloom
