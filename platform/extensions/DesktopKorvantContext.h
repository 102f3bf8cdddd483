#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ports/DeviceExtensionPort.h"

namespace fry::ext {

// Creates the context of an extension by its id; nullptr when this platform has none.
std::shared_ptr<frybloom::ports::NativeContext> createNativeContext(const std::string& contextId);

// The publisher's device extension on the desktop: "com.korvant.Plugin" with isSupported, version,
// implementation, deviceUniqueId (one random id per type, kept by the hook below) and addEventListener.
// A desktop removes no packages, so no status notification ever comes.
class DesktopKorvantContext : public frybloom::ports::NativeContext {
 public:
  static constexpr const char* ID = "com.korvant.Plugin";
  // Where the ids live between runs: load(type) and save(type, id). Without them ids last one run.
  struct IdStore {
    std::function<std::string(const std::string& type)> load;
    std::function<void(const std::string& type, const std::string& id)> save;
  };
  static void setIdStore(IdStore s);

  const std::string& contextId() const override;
  nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& args) override;
  void onStatus(Status s) override { status_ = std::move(s); }
  void dispose() override { status_ = nullptr; }

 private:
  Status status_;
  std::vector<std::string> listening_;
};

}  // namespace fry::ext
