/*
 * Runs the transfers on one thread with a curl multi handle. Requests arrive through a locked
 * queue; `run` starts them, drops cancelled ones, moves the transfers along and passes finished
 * ones to `finish`, which follows a redirect or delivers the answer. Curl's easy handles are
 * touched only on that thread, while other threads just queue, wake or stop. Answers go back
 * through `post_`, and the cancelled flag is checked again there before the completion runs.
 */
#include "runtime/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "runtime/net/SameOrigin.h"

namespace fry::net::detail {
namespace {

std::once_flag curlInitOnce;
// Raised by countRequestStarted and lowered by settle, once per request.
std::atomic<std::size_t> inFlight{0};

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Stops the transfer once the answer passes the limit (a server may send no length).
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<RequestState*>(user);
  size_t n = size * count;
  // Returning fewer bytes than offered makes curl end the transfer with a write error.
  if (request->cancelled.load(std::memory_order_relaxed)) return 0;
  // Tested before appending, so the body never exceeds the limit.
  if (request->body.size() + n > request->limit) {
    request->tooLarge = true;
    return 0;
  }
  request->body.append(data, n);
  return n;
}

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

// The prefix must be given in lower case; only the text is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Only http and https; curl would take file:, ftp: and more.
bool acceptableUrl(std::string_view url) {
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

// Takes the body out of the request. Curl's own message is preferred, with the generic text for
// the code as the fallback.
HttpAnswer answerFor(int code, long status, RequestState& request, std::size_t limit) {
  HttpAnswer a;
  a.status = static_cast<int>(status);
  std::string detail = request.errorBuffer.empty() || request.errorBuffer[0] == '\0'
                           ? curl_easy_strerror(static_cast<CURLcode>(code))
                           : std::string(request.errorBuffer.data());
  switch (static_cast<CURLcode>(code)) {
    // For curl a 404 is a successful transfer, so the status decides between Ok and HttpStatus;
    // the body is kept in both cases.
    case CURLE_OK:
      if (status >= 200 && status < 300) {
        a.outcome = HttpOutcome::Ok;
      } else {
        a.outcome = HttpOutcome::HttpStatus;
        a.error = "HTTP status " + std::to_string(status);
      }
      a.body = std::move(request.body);
      return a;
    case CURLE_OPERATION_TIMEDOUT:
      a.outcome = HttpOutcome::TimedOut;
      break;
    case CURLE_FILESIZE_EXCEEDED:
      a.outcome = HttpOutcome::TooLarge;
      break;
    // `collect` causes this code when it stops a transfer, and its flag tells the size limit from
    // other causes.
    case CURLE_WRITE_ERROR:
      a.outcome = request.tooLarge ? HttpOutcome::TooLarge : HttpOutcome::Failed;
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      a.outcome = HttpOutcome::Network;
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      a.outcome = HttpOutcome::Tls;
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      a.outcome = HttpOutcome::Refused;
      break;
    default:
      a.outcome = HttpOutcome::Failed;
      break;
  }
  if (a.outcome == HttpOutcome::TooLarge)
    detail = "answer larger than " + std::to_string(limit) + " bytes";
  a.error = detail;
  return a;
}

}  // namespace

void countRequestStarted() { inFlight.fetch_add(1); }
std::size_t countInFlight() { return inFlight.load(); }

void RequestState::settle() {
  // Both cancelling and delivering call this, and the exchange lets only the first of them lower
  // the count.
  if (!settled_.exchange(true)) inFlight.fetch_sub(1);
}

HttpCompletion RequestState::takeCompletion() {
  std::lock_guard lock(mutex);
  HttpCompletion c = std::move(completion);
  // A moved-from function has no defined content; clearing it ensures a second caller gets an
  // empty one.
  completion = nullptr;
  return c;
}

HttpWorker::HttpWorker(PostToMain post, HttpSettings settings)
    : post_(std::move(post)), settings_(std::move(settings)) {
  std::call_once(curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  // Started last, because the thread uses the multi handle at once.
  thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
  // The thread must have ended before its multi handle is freed.
  stop();
  curl_multi_cleanup(multiOf(multi_));
}

void HttpWorker::submit(std::shared_ptr<RequestState> request) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(request));
  }
  wake();
}

// One of the few multi calls that curl allows from another thread while a poll is running.
void HttpWorker::wake() { curl_multi_wakeup(multiOf(multi_)); }

// May be called repeatedly: the client's destructor calls it and the worker's destructor calls it
// again. It must not run on the worker thread, which would then wait for itself.
void HttpWorker::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  wake();
  if (thread_.joinable()) thread_.join();
}

// Starts a transfer, both for a new request and for each redirect step. Early failures take the
// normal delivery path too, so the completion never runs on this thread directly.
void HttpWorker::begin(const std::shared_ptr<RequestState>& r) {
  if (!acceptableUrl(r->url)) {
    HttpAnswer a;
    a.outcome = HttpOutcome::Refused;
    a.error = "refused address (only http and https are fetched)";
    deliver(r, std::move(a));
    return;
  }
  CURL* e = curl_easy_init();
  if (!e) {
    HttpAnswer a;
    a.error = "out of memory for a request";
    deliver(r, std::move(a));
    return;
  }
  r->easy = e;
  r->errorBuffer.assign(CURL_ERROR_SIZE, '\0');
  curl_easy_setopt(e, CURLOPT_URL, r->url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one at a time, so each one's address can be checked.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.timeout.count()));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout.count()));
  // Keeps curl from using signals for time-outs, which does not suit a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes curl compare the certificate's name with the host.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings_.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_USERAGENT, settings_.userAgent.c_str());
  // gzip is cheap to produce; brotli costs a small server about 0.3 ms an answer. The size
  // limit counts the decoded bytes, so a packed bomb stops at the limit too.
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  // Stops early when the server announces too large a length; `collect` covers answers whose
  // length is unknown.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxAnswerBytes));
  r->limit = settings_.maxAnswerBytes;
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
  // Curl holds raw pointers to the state and its error buffer; the entry in `active_` keeps them
  // alive for as long as the transfer runs.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer.data());
  curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
  if (r->isPost) {
    // The size must be set before the copy, or curl would measure the body as a C string and cut
    // it at a zero byte.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->postBody.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r->postBody.c_str());
  }
  curl_multi_add_handle(multiOf(multi_), e);
  active_.push_back(r);
}

void HttpWorker::release(RequestState& r) {
  // Makes a second call harmless. The handle leaves the multi handle before it is freed, as curl
  // requires.
  if (!r.easy) return;
  curl_multi_remove_handle(multiOf(multi_), r.easy);
  curl_easy_cleanup(r.easy);
  r.easy = nullptr;
}

void HttpWorker::finish(RequestState& r, int code) {
  long status = 0;
  curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  // Curl gives the redirect target as an absolute address, even if the server sent a relative one.
  if (code == CURLE_OK && isRedirect(status)) curl_easy_getinfo(r.easy, CURLINFO_REDIRECT_URL, &location);
  // Copied because the text belongs to the easy handle, which is released before the redirect is
  // followed.
  std::string next = location ? location : "";
  auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == &r; });
  if (it == active_.end()) {
    release(r);
    return;
  }
  // `active_` may hold the last reference, and erasing it would destroy `r` while it is still in
  // use.
  std::shared_ptr<RequestState> keep = *it;
  active_.erase(it);
  // A redirect status without a target is delivered as an ordinary HTTP status answer.
  if (!next.empty()) {
    release(r);
    followRedirect(keep, status, next.c_str());
    return;
  }
  HttpAnswer answer = answerFor(code, status, r, settings_.maxAnswerBytes);
  release(r);
  deliver(keep, std::move(answer));
}

void HttpWorker::followRedirect(const std::shared_ptr<RequestState>& r, long status, const char* location) {
  auto refuse = [&](std::string why) {
    HttpAnswer a;
    a.outcome = HttpOutcome::Refused;
    a.status = static_cast<int>(status);
    a.error = std::move(why);
    deliver(r, std::move(a));
  };
  // Later steps are compared with the first address, not the previous one, so a chain cannot drift
  // to another origin.
  if (r->firstUrl.empty()) r->firstUrl = r->url;
  // With a limit of 5, five redirects are followed and the sixth is refused.
  if (r->redirects >= settings_.maxRedirects)
    return refuse("more than " + std::to_string(settings_.maxRedirects) + " redirects");
  if (settings_.redirectsToSameOriginOnly && !sameOrigin(r->firstUrl, location))
    return refuse("redirect to another host refused: " + (originOf(location).empty() ? std::string("(no address)")
                                                                                        : originOf(location)));
  ++r->redirects;
  r->url = location;
  // As browsers do: a 303, and a 301 or 302 after a POST, go on as a GET without the body.
  if (status == 303 || ((status == 301 || status == 302) && r->isPost)) {
    r->isPost = false;
    r->postBody.clear();
  }
  // Drops the redirect's own body, which would otherwise precede the real answer and count towards
  // its limit.
  r->body.clear();
  r->tooLarge = false;
  begin(r);
}

// The closure shares ownership of the state, so it outlives its removal from the worker.
void HttpWorker::deliver(const std::shared_ptr<RequestState>& r, HttpAnswer answer) {
  if (r->cancelled.load()) return;
  post_([r, answer = std::move(answer)]() mutable {
    // The request may have been cancelled between posting and running.
    if (r->cancelled.load()) return;
    HttpCompletion done = r->takeCompletion();
    // Set before the completion runs, so pending() is already false inside it, and the request no
    // longer counts as in flight.
    r->done.store(true);
    r->settle();
    if (done) done(std::move(answer));
  });
}

void HttpWorker::run() {
  while (true) {
    std::deque<std::shared_ptr<RequestState>> fresh;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      // Takes the whole queue at once, so the lock is not held during curl calls.
      fresh.swap(incoming_);
    }
    for (auto& r : fresh)
      if (!r->cancelled.load()) begin(r);

    // Cancelling only sets a flag elsewhere; the transfer itself ends here, on the thread that
    // owns it.
    for (auto it = active_.begin(); it != active_.end();) {
      if ((*it)->cancelled.load()) {
        release(**it);
        it = active_.erase(it);
      } else {
        ++it;
      }
    }

    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      RequestState* r = nullptr;
      // Finds the request again through the pointer stored by `begin`.
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
      // The result is read before the call, since `finish` removes the handle and the message is
      // invalid after that.
      if (r) finish(*r, msg->data.result);
    }
    // Sleeps until there is network activity, a wake-up or one second has passed. Curl remembers a
    // wake-up sent before the poll begins, so a request queued just now is not left waiting.
    curl_multi_poll(multiOf(multi_), nullptr, 0, 1000, nullptr);
  }
  // Unfinished transfers end here without an answer; the client's destructor cancels their states
  // afterwards.
  for (auto& r : active_) release(*r);
  active_.clear();
}

}  // namespace fry::net::detail
