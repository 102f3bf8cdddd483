/*
 * Shares one HTTP client through a weak reference, so it lives only while a caller holds it.
 */
#include "game/shell/ShellHttp.h"

#include "runtime/net/HttpClient.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

std::shared_ptr<fry::net::HttpClient> shellHttpClient() {
  static std::weak_ptr<const void> boundTo;
  static std::weak_ptr<fry::net::HttpClient> client;
  fry::MainQueue& queue = fry::Runtime::current().mainQueue();
  std::weak_ptr<const void> current = queue.identity();
  // Neither pointer ordering before the other means both have the same owner, hence the same
  // queue.
  bool sameQueue = !boundTo.expired() && !boundTo.owner_before(current) && !current.owner_before(boundTo);
  auto live = client.lock();
  if (live && sameQueue) return live;
  live = std::make_shared<fry::net::HttpClient>(queue.poster());
  client = live;
  boundTo = current;
  return live;
}

}  // namespace frybloom
