/*
 * Adapts the real HTTP client to the small GET interface of the privacy code: the client's answer
 * is turned into an HttpTextAnswer, and its request handle is wrapped in a PendingGet that the
 * caller keeps.
 */
#include "game/privacy/ConsentHttp.h"

#include "runtime/net/HttpClient.h"

namespace frybloom {
namespace {

class NetGet : public PendingGet {
 public:
  explicit NetGet(fry::net::RequestHandle handle) : _handle(std::move(handle)) {}
  void cancel() override { _handle.cancel(); }
  bool pending() const override { return _handle.pending(); }

 private:
  fry::net::RequestHandle _handle;
};

}  // namespace

HttpGetText httpGetThrough(fry::net::HttpClient& client) {
  return [&client](const std::string& url, std::function<void(HttpTextAnswer)> done) -> std::unique_ptr<PendingGet> {
    auto handle = client.get(url, [done = std::move(done)](fry::net::HttpAnswer answer) {
      HttpTextAnswer a;
      a.ok = answer.ok();
      a.body = std::move(answer.body);
      // A successful answer leaves the error empty; only a failure gets a description.
      a.error = a.ok ? std::string() : fry::net::describe(answer);
      done(std::move(a));
    });
    return std::make_unique<NetGet>(std::move(handle));
  };
}

}  // namespace frybloom
