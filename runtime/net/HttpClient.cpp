/*
 * Offers requests to the UI thread and ties each one's lifetime to a handle. `start` builds the
 * shared state, counts it as in flight and gives it to the worker; the handle and the client keep
 * their own links to that state. Cancelling, from a handle or the client's destructor, marks the
 * state and destroys its completion, and the worker then drops the transfer.
 */
#include "runtime/net/HttpClient.h"

#include <algorithm>

#include "runtime/net/HttpWorker.h"

namespace fry::net {
namespace {

// The flag comes first, since an answer already posted checks it before running. Harmless after
// the request has finished: settling counts once and the completion is already gone.
void cancelState(detail::RequestState& state) {
  state.cancelled.store(true);
  state.settle();
  HttpCompletion dropped = state.takeCompletion();  // destroyed here, on the caller's thread
}

}  // namespace

const char* toString(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::Ok: return "ok";
    case HttpOutcome::HttpStatus: return "http status";
    case HttpOutcome::TimedOut: return "timed out";
    case HttpOutcome::TooLarge: return "too large";
    case HttpOutcome::Network: return "network";
    case HttpOutcome::Tls: return "tls";
    case HttpOutcome::Refused: return "refused";
    case HttpOutcome::Failed: return "failed";
  }
  return "failed";
}

std::size_t requestsInFlight() { return detail::countInFlight(); }

std::string describe(const HttpAnswer& answer) {
  if (answer.ok()) return "ok";
  if (answer.outcome == HttpOutcome::HttpStatus) return "HTTP status " + std::to_string(answer.status);
  std::string line = toString(answer.outcome);
  if (!answer.error.empty()) line += ": " + answer.error;
  return line;
}

// The request this handle held before is cancelled, not left to run.
RequestHandle& RequestHandle::operator=(RequestHandle&& other) noexcept {
  if (this != &other) {
    cancel();
    state_ = std::move(other.state_);
    worker_ = std::move(other.worker_);
  }
  return *this;
}

void RequestHandle::cancel() {
  if (!state_) return;
  cancelState(*state_);
  // The worker may be gone already if the client was destroyed first.
  if (auto worker = worker_.lock()) worker->wake();  // lets the worker drop the transfer
  state_.reset();
  worker_.reset();
}

// Only lets go of the state; the worker's own reference carries the request to its end.
void RequestHandle::detach() {
  state_.reset();
  worker_.reset();
}

bool RequestHandle::pending() const {
  return state_ && !state_->cancelled.load() && !state_->done.load();
}

HttpClient::HttpClient(PostToMain post, HttpSettings settings)
    : settings_(std::move(settings)), worker_(std::make_shared<detail::HttpWorker>(std::move(post), settings_)) {}

// Stopping joins the thread first, so no new answers can be posted. Cancelling then silences those
// already posted but not yet run, detached requests included.
HttpClient::~HttpClient() {
  worker_->stop();
  for (auto& weak : issued_)
    if (auto state = weak.lock()) cancelState(*state);
}

RequestHandle HttpClient::get(std::string url, HttpCompletion done) {
  return start(std::move(url), false, {}, std::move(done));
}

RequestHandle HttpClient::post(std::string url, const FormFields& fields, HttpCompletion done) {
  return start(std::move(url), true, encodeForm(fields), std::move(done));
}

RequestHandle HttpClient::start(std::string url, bool isPost, std::string body, HttpCompletion done) {
  auto state = std::make_shared<detail::RequestState>();
  state->url = std::move(url);
  state->isPost = isPost;
  state->postBody = std::move(body);
  state->completion = std::move(done);
  // Counted before the worker sees the request, so the count cannot be lowered before it was
  // raised.
  detail::countRequestStarted();
  // Forgets finished requests here, so the list does not grow with each one ever made.
  std::erase_if(issued_, [](const auto& w) { return w.expired(); });
  issued_.push_back(state);
  worker_->submit(state);
  return RequestHandle(std::move(state), worker_);
}

}  // namespace fry::net
