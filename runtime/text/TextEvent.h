#pragma once
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace fry {

// A link in a text field was tapped: `text` is what follows "event:" in its target.
class TextEvent : public Event {
 public:
  TextEvent(std::string type, std::string text, bool bubbles = true)
      : Event(std::move(type), bubbles), text(std::move(text)) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<TextEvent>(*this); }
  std::string text;
};

}  // namespace fry
