#pragma once
#include <memory>
#include <optional>
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace frybloom {

// The device's advertising identifier and its limit-ad-tracking flag, asked for once per run.
class AdId {
 public:
  static constexpr const char* IDFA_RECEIVED = "IDFA_RECEIVED";

  // Creates the one instance and asks the platform; "IDFA_RECEIVED" follows exactly once (at once,
  // inside init, where the identifier service is unavailable).
  static void init();
  // Throws "Call init method first" before init().
  static AdId& instance();
  static bool isSupported();
  static void resetForTests();

  // Class-wide event source.
  // Listens until the handle is dropped.
  static fry::Handle addEventListener(const std::string& type, fry::Listener fn);
  static bool dispatchEvent(fry::Event& e);
  static bool hasEventListener(const std::string& type);
  static bool willTrigger(const std::string& type) { return hasEventListener(type); }

  // Refused outside init(): throws "Instantiate with init() first".
  AdId();

  const std::optional<std::string>& id() const { return id_; }
  // True when the user has limited ad tracking.
  bool trackingEnabled() const { return trackingEnabled_; }

 private:
  void answered(std::optional<std::string> id, bool limit);
  std::optional<std::string> id_;
  bool trackingEnabled_ = false;
  bool answered_ = false;
};

}  // namespace frybloom
