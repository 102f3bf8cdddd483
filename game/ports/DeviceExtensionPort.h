#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// What the game needs of a native extension context, such as the publisher's device extension
// "com.korvant.Plugin": named functions with arguments, and status notifications.
namespace frybloom::ports {

class NativeContext {
 public:
  using Status = std::function<void(const std::string& code, const std::string& level)>;
  virtual ~NativeContext() = default;
  virtual const std::string& contextId() const = 0;
  virtual nlohmann::json call(const std::string& function, const std::vector<nlohmann::json>& args) = 0;  // null: unknown
  virtual void onStatus(Status s) = 0;   // notifications on the UI thread; replaces the earlier handler
  virtual void dispose() = 0;            // no notification after this
};

// Makes the context of an extension by its id; nullptr when this platform has none.
using NativeContextFactory = std::function<std::shared_ptr<NativeContext>(const std::string& contextId)>;

}  // namespace frybloom::ports
