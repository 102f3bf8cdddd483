#pragma once
#include <functional>
#include <memory>

namespace fry::net {

// The platform's network-change notification.
class NetworkChanges {
 public:
  virtual ~NetworkChanges() = default;
  // False where the platform cannot tell of changes; callers then go on without it.
  virtual bool available() const = 0;
  // Calls `onChange` on the UI thread after each change while the token is kept; an empty
  // token where unavailable.
  virtual std::shared_ptr<void> subscribe(std::function<void()> onChange) = 0;
};

// The desktop has no such notification.
std::unique_ptr<NetworkChanges> makeDesktopNetworkChanges();

}  // namespace fry::net
