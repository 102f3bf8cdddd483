#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace frybloom::ports {
class NativeContext;
}

namespace frybloom::extension {

struct Version {
  static constexpr const char* VALUE = "1.0.119";
};

// A package of the publisher removed from the device.
class PackageManagerEvent : public fry::Event {
 public:
  static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";
  explicit PackageManagerEvent(std::string type, std::optional<std::string> packageName = std::nullopt)
      : fry::Event(std::move(type)), packageName(std::move(packageName)) {}
  PackageManagerEvent(const PackageManagerEvent&) = default;
  std::optional<std::string> packageName;
};

// An error reported by the native side; its text is the native message.
class ExtensionErrorEvent : public fry::Event {
 public:
  static constexpr const char* ERROR = "error";
  explicit ExtensionErrorEvent(std::string text) : fry::Event(ERROR), text(std::move(text)) {}
  std::string text;
};

// The publisher's native device extension "com.korvant.Plugin": support, versions, a unique device id
// and package-removed notifications. One instance, made on first use.
class Korvant : public fry::EventDispatcher {
 public:
  static constexpr const char* EXT_CONTEXT_ID = "com.korvant.Plugin";
  static constexpr const char* VERSION = Version::VALUE;
  static constexpr const char* VERSION_DEFAULT = "0";
  static constexpr const char* IMPLEMENTATION_DEFAULT = "unknown";
  static constexpr const char* VENDOR = "vendor";

  static Korvant& service();
  static void init(const std::string& key = "");
  static bool isSupported();

  // Only service() may make the instance; any other construction throws.
  Korvant();
  ~Korvant() override;

  std::string version() const { return VERSION; }
  std::string nativeVersion();
  std::string implementation();
  std::string uniqueId(const std::string& type = VENDOR);
  void addEventListener(const std::string& type, fry::Listener listener, bool useCapture = false, int priority = 0,
                        bool useWeakReference = false);
  void dispose();

  static void resetForTests();

 private:
  std::vector<fry::Handle> listening_;
  void onStatus(const std::string& code, const std::string& level);
  std::shared_ptr<ports::NativeContext> context_;
};

}  // namespace frybloom::extension
