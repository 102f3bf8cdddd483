#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/net/HttpTypes.h"
#include "runtime/net/PercentEncoding.h"

namespace fry::net {

namespace detail {
struct RequestState;
class HttpWorker;
}  // namespace detail

// A request in flight. Dropping the handle or calling cancel() guarantees that the
// completion never runs (the completion is destroyed at once); detach() lets the request
// finish on its own (for reports whose answer nobody waits for). Use on the UI thread.
class [[nodiscard]] RequestHandle {
 public:
  RequestHandle() = default;
  RequestHandle(RequestHandle&&) noexcept = default;
  RequestHandle& operator=(RequestHandle&& other) noexcept;
  ~RequestHandle() { cancel(); }

  void cancel();
  void detach();
  // True until the completion has run or the request was cancelled.
  bool pending() const;

 private:
  friend class HttpClient;
  RequestHandle(std::shared_ptr<detail::RequestState> state, std::weak_ptr<detail::HttpWorker> worker)
      : state_(std::move(state)), worker_(std::move(worker)) {}
  std::shared_ptr<detail::RequestState> state_;
  std::weak_ptr<detail::HttpWorker> worker_;
};

// HTTP(S) requests on one worker thread (curl multi); each completion is handed to `post`
// and so runs on the UI thread. Only http and https addresses are fetched; redirects are
// followed only to the scheme, host and port first asked (HttpSettings); certificates are
// checked. Destroying the client cancels every request.
class HttpClient {
 public:
  explicit HttpClient(PostToMain post, HttpSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestHandle get(std::string url, HttpCompletion done);
  // POST with an application/x-www-form-urlencoded body.
  RequestHandle post(std::string url, const FormFields& fields, HttpCompletion done);

  const HttpSettings& settings() const { return settings_; }

 private:
  RequestHandle start(std::string url, bool isPost, std::string body, HttpCompletion done);
  HttpSettings settings_;
  std::shared_ptr<detail::HttpWorker> worker_;
  std::vector<std::weak_ptr<detail::RequestState>> issued_;  // cancelled when the client goes
};

}  // namespace fry::net
