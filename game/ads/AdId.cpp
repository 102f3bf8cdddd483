/*
 * Holds the single advertising-identifier record and has the platform's identifier service fill
 * it. init() builds the instance, then either requests the identifier or, without support, records
 * an empty answer at once. Both paths end in answered(), which announces the result on a
 * dispatcher shared by the whole class.
 */
#include "game/ads/AdId.h"

#include <stdexcept>

#include "game/ports/Ports.h"

namespace frybloom {
namespace {

std::unique_ptr<AdId>& single() {
  static std::unique_ptr<AdId> s;
  return s;
}
// True only while init() builds the instance; std::make_unique needs a public constructor, so this
// flag is what refuses other callers.
bool g_constructing = false;

// Kept apart from the instance so that listeners can be added before init(), which may already
// dispatch the event.
fry::EventDispatcher& source() {
  static fry::EventDispatcher d;
  return d;
}

}  // namespace

void AdId::init() {
  if (single()) return;
  g_constructing = true;
  single() = std::make_unique<AdId>();
  g_constructing = false;
  auto& ext = *ports::installed().advertiserId;
  ext.init("");
  if (ext.isSupported()) {
    // The instance is looked up again because the answer may come after resetForTests() has
    // dropped it.
    ext.onCompletion([](std::optional<std::string> id, bool limit) {
      if (single()) single()->answered(std::move(id), limit);
    });
    ext.requestId();
  } else {
    single()->answered(std::nullopt, false);
  }
}

AdId& AdId::instance() {
  if (!single()) throw std::logic_error("Call init method first");
  return *single();
}

bool AdId::isSupported() { return ports::installed().advertiserId->isSupported(); }

void AdId::resetForTests() {
  single().reset();
  source().offAll(IDFA_RECEIVED);
}

AdId::AdId() {
  if (!g_constructing) throw std::logic_error("Instantiate with init() first");
}

void AdId::answered(std::optional<std::string> id, bool limit) {
  // Only the first answer counts, which keeps the event to one per instance.
  if (answered_) return;
  answered_ = true;
  id_ = std::move(id);
  trackingEnabled_ = limit;
  fry::Event e(IDFA_RECEIVED);
  dispatchEvent(e);
}

fry::Handle AdId::addEventListener(const std::string& type, fry::Listener fn) { return source().on(type, std::move(fn)); }
bool AdId::dispatchEvent(fry::Event& e) { return source().dispatch(e); }
bool AdId::hasEventListener(const std::string& type) { return source().hasListener(type); }

}  // namespace frybloom
