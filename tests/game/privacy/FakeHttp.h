#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/privacy/ConsentHttp.h"
#include "runtime/time/Runtime.h"

namespace frybloom::testing {

// Stands in for the web: records every GET; the test answers or fails it, and the completion
// runs at the next frame's queue drain, as a real answer would.
class FakeHttp {
 public:
  struct Request {
    std::string url;
    std::function<void(HttpTextAnswer)> done;
    bool cancelled = false;
    bool finished = false;
  };

  HttpGetText getter() {
    return [this](const std::string& url, std::function<void(HttpTextAnswer)> done) -> std::unique_ptr<PendingGet> {
      auto r = std::make_shared<Request>(Request{url, std::move(done)});
      _requests.push_back(r);
      if (autoAnswer) {
        for (const auto& [part, body] : autoAnswers)
          if (url.find(part) != std::string::npos) {
            respond(r, {true, body, {}});
            break;
          }
      }
      return std::make_unique<Handle>(r);
    };
  }

  std::size_t count() const { return _requests.size(); }
  const Request& at(std::size_t i) const { return *_requests.at(i); }
  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    for (const auto& r : _requests) out.push_back(r->url);
    return out;
  }
  // Requests whose url holds `part`.
  std::vector<std::string> urlsWith(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& r : _requests)
      if (r->url.find(part) != std::string::npos) out.push_back(r->url);
    return out;
  }
  bool cancelled(std::size_t i) const { return _requests.at(i)->cancelled; }
  // The last request whose url holds `part` was cancelled.
  bool cancelledLast(const std::string& part) const {
    for (auto it = _requests.rbegin(); it != _requests.rend(); ++it)
      if ((*it)->url.find(part) != std::string::npos) return (*it)->cancelled;
    return false;
  }

  void answer(std::size_t i, std::string body) { respond(_requests.at(i), {true, std::move(body), {}}); }
  void fail(std::size_t i, std::string why = "network") { respond(_requests.at(i), {false, {}, std::move(why)}); }
  // Answers the last request whose url holds `part`.
  void answerLast(const std::string& part, std::string body) {
    for (auto it = _requests.rbegin(); it != _requests.rend(); ++it)
      if ((*it)->url.find(part) != std::string::npos) return respond(*it, {true, std::move(body), {}});
  }
  void failLast(const std::string& part) {
    for (auto it = _requests.rbegin(); it != _requests.rend(); ++it)
      if ((*it)->url.find(part) != std::string::npos) return respond(*it, {false, {}, "network"});
  }

  // Requests answered at once (url part -> body), for scene tests that do not care.
  bool autoAnswer = false;
  std::vector<std::pair<std::string, std::string>> autoAnswers;

 private:
  class Handle : public PendingGet {
   public:
    explicit Handle(std::shared_ptr<Request> r) : _r(std::move(r)) {}
    ~Handle() override { cancel(); }
    void cancel() override {
      if (!_r->finished) _r->cancelled = true;
    }
    bool pending() const override { return !_r->cancelled && !_r->finished; }

   private:
    std::shared_ptr<Request> _r;
  };

  void respond(const std::shared_ptr<Request>& r, HttpTextAnswer a) {
    fry::Runtime::current().mainQueue().post([r, a = std::move(a)] {
      if (r->cancelled || r->finished) return;
      r->finished = true;
      auto done = std::move(r->done);
      done(a);
    });
  }

  std::vector<std::shared_ptr<Request>> _requests;
};

}  // namespace frybloom::testing
