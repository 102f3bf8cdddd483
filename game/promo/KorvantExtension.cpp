/*
 * Wraps the native device extension in a single object made on demand. service() builds it and
 * ties it to a native context, whose status messages come in through onStatus() and leave as
 * dispatched events; the other calls go out through the same context. dispose() cuts that tie and
 * frees the place, so the next service() starts over with a new object.
 */
#include "game/promo/KorvantExtension.h"

#include <stdexcept>
#include <vector>

#include "game/ports/DeviceExtensionPort.h"
#include "game/ports/Ports.h"
#include "runtime/net/Json.h"

namespace frybloom::extension {
namespace {

std::unique_ptr<Korvant>& instanceSlot() {
  static std::unique_ptr<Korvant> instance;
  return instance;
}
bool& creating() {
  static bool flag = false;
  return flag;
}

}  // namespace

Korvant& Korvant::service() {
  auto& slot = instanceSlot();
  // A constructor that throws leaves the slot empty, so the next call tries again. The flag is
  // lowered on both paths, or later direct constructions would pass the constructor's check.
  if (!slot) {
    creating() = true;
    try {
      slot = std::make_unique<Korvant>();
    } catch (...) {
      creating() = false;
      throw;
    }
    creating() = false;
  }
  return *slot;
}

void Korvant::init(const std::string&) { service(); }

bool Korvant::isSupported() {
  // This makes the instance when there is none, so a context that cannot be created throws here
  // too.
  auto r = service().context_->call("isSupported", {});
  if (!r.is_boolean()) throw std::runtime_error("isSupported: no answer from the native extension");
  return r.get<bool>();
}

Korvant::Korvant() {
  if (!creating())
    throw std::logic_error("The singleton has already been created. Use Korvant.service to access the functionality");
  const auto& factory = ports::installed().nativeContext;
  context_ = factory ? factory(EXT_CONTEXT_ID) : nullptr;
  if (!context_) throw std::runtime_error("The native extension context could not be created");
  context_->onStatus([this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

Korvant::~Korvant() {
  if (context_) context_->dispose();
}

std::string Korvant::nativeVersion() {
  if (!context_) return VERSION_DEFAULT;
  // A failed call or an answer that is not text gives the default here, whereas uniqueId() throws.
  try {
    auto r = context_->call("version", {});
    if (r.is_string()) return r.get<std::string>();
  } catch (...) {
  }
  return VERSION_DEFAULT;
}

std::string Korvant::implementation() {
  if (!context_) return IMPLEMENTATION_DEFAULT;
  try {
    auto r = context_->call("implementation", {});
    if (r.is_string()) return r.get<std::string>();
  } catch (...) {
  }
  return IMPLEMENTATION_DEFAULT;
}

std::string Korvant::uniqueId(const std::string& type) {
  if (!context_) throw std::runtime_error("The native extension context has been disposed");
  auto r = context_->call("deviceUniqueId", {type});
  if (!r.is_string()) throw std::runtime_error("deviceUniqueId: no answer from the native extension");
  return r.get<std::string>();
}

void Korvant::addEventListener(const std::string& type, fry::Listener listener, bool useCapture, int priority, bool) {
  // Heard for as long as the extension object lives.
  listening_.push_back(on(type, std::move(listener), {.priority = priority, .capture = useCapture}));
  // Other types are purely local. Package removals need the native side to be told as well, and
  // the local listener stays even if that call fails.
  if (type != PackageManagerEvent::PACKAGE_REMOVED || !context_) return;
  try {
    context_->call("addEventListener", {type});
  } catch (...) {
  }
}

void Korvant::onStatus(const std::string& code, const std::string& level) {
  try {
    if (code == "extension:error") {
      ExtensionErrorEvent e(level);
      dispatch(e);
    } else if (code == PackageManagerEvent::PACKAGE_REMOVED) {
      auto parsed = fry::net::parseJson(level);
      if (!parsed) return;  // a notification we cannot read is dropped
      std::optional<std::string> name;
      // Indexing a missing packageName yields null, so the event still goes out, with no name.
      if (parsed && parsed->is_object() && (*parsed)["packageName"].is_string())
        name = (*parsed)["packageName"].get<std::string>();
      PackageManagerEvent e(PackageManagerEvent::PACKAGE_REMOVED, name);
      dispatch(e);
    }
  } catch (...) {
  }
}

void Korvant::dispose() {
  if (context_) {
    // The callback holds a bare this, so it is unhooked before the context is let go.
    context_->onStatus(nullptr);
    context_->dispose();
    context_.reset();
  }
  // The caller may still hold this instance: it is kept aside, and the next service() makes a new one.
  static std::vector<std::unique_ptr<Korvant>> retired;
  auto& slot = instanceSlot();
  if (slot.get() == this) retired.push_back(std::move(slot));
}

void Korvant::resetForTests() { instanceSlot().reset(); }

}  // namespace frybloom::extension
