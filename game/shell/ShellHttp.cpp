/*
 * Hands out one shared HTTP client, remembered weakly, so it lasts only while a caller holds it.
 */
#include "game/shell/ShellHttp.h"

#include "runtime/net/HttpClient.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

std::shared_ptr<fry::net::HttpClient> shellHttpClient() {
  static fry::MainQueue* boundTo = nullptr;
  static std::weak_ptr<fry::net::HttpClient> client;
  fry::MainQueue* queue = &fry::Runtime::current().mainQueue();
  auto live = client.lock();
  // A client bound to another queue would post its completions there, so it is not reused.
  if (live && boundTo == queue) return live;
  live = std::make_shared<fry::net::HttpClient>(queue->poster());
  client = live;
  boundTo = queue;
  return live;
}

}  // namespace frybloom
