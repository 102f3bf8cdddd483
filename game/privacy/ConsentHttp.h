#pragma once
#include <functional>
#include <memory>
#include <string>

namespace fry::net {
class HttpClient;
}

namespace frybloom {

// What the privacy code needs of the web: GET a text. Injected, so tests answer requests
// frame by frame and the game uses the real client.
struct HttpTextAnswer {
  bool ok = false;
  std::string body;
  std::string error;  // why it failed, for the log
};

// A request in flight; dropping it (or cancel()) guarantees its completion never runs.
class PendingGet {
 public:
  virtual ~PendingGet() = default;
  virtual void cancel() = 0;
  virtual bool pending() const = 0;
};

// Starts a GET; the completion runs later on the UI thread (never inside the call).
using HttpGetText = std::function<std::unique_ptr<PendingGet>(const std::string& url,
                                                               std::function<void(HttpTextAnswer)> done)>;

// GETs through the real client (which must outlive every request it starts).
HttpGetText httpGetThrough(fry::net::HttpClient& client);

}  // namespace frybloom
