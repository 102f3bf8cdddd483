#pragma once
// Internal to HttpClient: the worker thread and the state shared with request handles.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/net/HttpTypes.h"

namespace fry::net::detail {

struct RequestState {
  // Shared between the UI thread and the worker.
  std::mutex mutex;
  HttpCompletion completion;  // emptied on cancel and on delivery
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};

  // Set before the worker sees the request; then the worker's alone.
  std::string url;
  bool isPost = false;
  std::string postBody;
  void* easy = nullptr;  // CURL*
  std::size_t limit = 0;
  std::string body;
  bool tooLarge = false;
  std::vector<char> errorBuffer;
  int redirects = 0;  // followed so far
  std::string firstUrl;

  ~RequestState() { settle(); }
  // Drops the completion; returns it so the caller destroys it outside the lock.
  HttpCompletion takeCompletion();
  // The request no longer counts as in flight (answered, cancelled or dropped); once only.
  void settle();

 private:
  std::atomic<bool> settled_{false};
};

// The count behind requestsInFlight().
void countRequestStarted();
std::size_t countInFlight();

class HttpWorker {
 public:
  HttpWorker(PostToMain post, HttpSettings settings);
  ~HttpWorker();

  void submit(std::shared_ptr<RequestState> request);
  void wake();
  void stop();

 private:
  void run();
  void begin(const std::shared_ptr<RequestState>& request);
  void finish(RequestState& request, int curlCode);
  // Starts the request again at `location`, or delivers why not.
  void followRedirect(const std::shared_ptr<RequestState>& request, long status, const char* location);
  void release(RequestState& request);
  void deliver(const std::shared_ptr<RequestState>& request, HttpAnswer answer);

  PostToMain post_;
  HttpSettings settings_;
  void* multi_ = nullptr;  // CURLM*
  std::mutex mutex_;
  std::deque<std::shared_ptr<RequestState>> incoming_;
  bool stopping_ = false;
  std::vector<std::shared_ptr<RequestState>> active_;  // worker thread only
  std::thread thread_;
};

}  // namespace fry::net::detail
