/*
 * Supplies a network-change source for the desktop that reports itself unavailable, hands out
 * empty tokens and never calls a callback.
 */
#include "runtime/net/NetworkChanges.h"

namespace fry::net {
namespace {

class Unavailable final : public NetworkChanges {
 public:
  bool available() const override { return false; }
  std::shared_ptr<void> subscribe(std::function<void()>) override { return nullptr; }
};

}  // namespace

std::unique_ptr<NetworkChanges> makeDesktopNetworkChanges() { return std::make_unique<Unavailable>(); }

}  // namespace fry::net
