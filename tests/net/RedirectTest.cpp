// Redirects are followed only within the scheme, host and port first asked for.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "runtime/net/HttpClient.h"
#include "runtime/net/SameOrigin.h"
#include "tests/net/TestQueue.h"

namespace fry::net {
namespace {

// An HTTP server on a free loopback port, on a thread of its own.
class LocalServer {
 public:
  // The routes are set before the server listens. Binding happens here rather than on the thread,
  // so port_ is known and base() is usable as soon as the constructor returns.
  explicit LocalServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });  // bound and listening already
  }
  ~LocalServer() {
    // listen_after_bind blocks its thread until stop is called, so joining first would wait for
    // ever.
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Sends one request and runs the queue until its answer comes. The handle has to stay in scope
// meanwhile, because dropping it cancels the request. If no answer comes in time, the failure is
// recorded and an empty answer returned, so the caller can go on.
HttpAnswer fetch(HttpClient& client, test::TestQueue& queue, const std::string& url, bool post = false) {
  std::optional<HttpAnswer> got;
  RequestHandle h = post ? client.post(url, {{"int_age", "7"}}, [&](HttpAnswer a) { got = std::move(a); })
                         : client.get(url, [&](HttpAnswer a) { got = std::move(a); });
  EXPECT_TRUE(queue.runUntil([&] { return got.has_value(); }));
  return got.value_or(HttpAnswer{});
}

TEST(Redirects, ToAnotherHostAreRefusedAndItHearsNothing) {
  // Counted on the server's threads and read on the test's, hence atomic.
  std::atomic<int> otherHits{0};
  LocalServer other([&](httplib::Server& s) {
    s.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
      ++otherHits;
      res.set_content("got the answers", "text/plain");
    });
  });
  const std::string otherBase = other.base();
  LocalServer consent([&](httplib::Server& s) {
    s.Get("/consent.php", [&](const httplib::Request& req, httplib::Response& res) {
      // Passes the query on, so following the redirect would carry int_age=7&int_agree=1 to the
      // other server. The test needs the client to stop before it connects there.
      res.set_redirect(otherBase + "/collect?" + req.target.substr(req.target.find('?') + 1));
    });
    s.Get("/to-localhost", [&](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://localhost:" + std::to_string(other.port()) + "/x");
    });
  });
  test::TestQueue queue;
  HttpClient client(queue.poster());
  for (const std::string path : {"/consent.php?int_age=7&int_agree=1", "/to-localhost"}) {
    SCOPED_TRACE(path);
    HttpAnswer a = fetch(client, queue, consent.base() + path);
    EXPECT_EQ(a.outcome, HttpOutcome::Refused);
    EXPECT_NE(a.error.find("another host"), std::string::npos) << a.error;
  }
  // Refusing the answer is not enough: the other server must not have been contacted at all.
  EXPECT_EQ(otherHits.load(), 0);
}

TEST(Redirects, WithinTheSameServerAreFollowedUpToFive) {
  LocalServer server([](httplib::Server& s) {
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The number in the path is the count of redirects still to come. /hop/5 goes through 4, 3,
      // 2, 1 and 0, which is exactly five and allowed, while /hop/6 needs a sixth and is refused.
      int n = std::stoi(req.matches[1]);
      if (n == 0) res.set_content("arrived", "text/plain");
      else res.set_redirect("/hop/" + std::to_string(n - 1));  // relative: the same server
    });
    // Status 303 tells the client to go on with GET. /hop is registered for GET only, so repeating
    // the POST there would not arrive.
    s.Post("/form", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hop/0", 303); });
  });
  test::TestQueue queue;
  HttpClient client(queue.poster());
  HttpAnswer five = fetch(client, queue, server.base() + "/hop/5");
  EXPECT_TRUE(five.ok()) << five.error;
  EXPECT_EQ(five.body, "arrived");
  HttpAnswer six = fetch(client, queue, server.base() + "/hop/6");
  EXPECT_EQ(six.outcome, HttpOutcome::Refused);
  EXPECT_NE(six.error.find("more than 5 redirects"), std::string::npos) << six.error;
  HttpAnswer afterPost = fetch(client, queue, server.base() + "/form", true);
  EXPECT_TRUE(afterPost.ok()) << afterPost.error;
  EXPECT_EQ(afterPost.body, "arrived");
  // Once answered, followed and refused requests alike must no longer be counted as running.
  EXPECT_EQ(requestsInFlight(), 0u);
}

TEST(SameOrigin, SchemeHostAndPortAllCount) {
  struct Row {
    const char *a, *b;
    bool same;
  };
  // The default port equals the written one, so https without a port matches :443, and the host's
  // case is ignored. The address consent.example.evil.example begins with the first host's name,
  // which a comparison of prefixes would wrongly accept.
  for (const Row& r : std::vector<Row>{
           {"https://consent.example/consent.php?x", "https://consent.example/other", true},
           {"https://consent.example/", "https://CONSENT.example:443/", true},
           {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/b", true},
           {"https://consent.example/", "http://consent.example/", false},
           {"https://consent.example/", "https://consent.example:8443/", false},
           {"https://consent.example/", "https://evil.example/", false},
           {"https://consent.example/", "https://consent.example.evil.example/", false},
           {"http://127.0.0.1:8080/", "http://localhost:8080/", false},
           {"https://consent.example/", "not an address", false},
       }) {
    EXPECT_EQ(sameOrigin(r.a, r.b), r.same) << r.a << " vs " << r.b;
  }
}

}  // namespace
}  // namespace fry::net
