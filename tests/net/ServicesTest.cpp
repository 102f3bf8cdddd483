// The HTTP client against frybloom-services on a free loopback port, faults included.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "runtime/net/HttpClient.h"
#include "runtime/net/Image.h"
#include "runtime/net/Json.h"
#include "tests/net/ServicesProcess.h"
#include "tests/net/TestQueue.h"

namespace fry::net {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Written to the content folder and expected back unchanged from the consent route.
const std::string kScript = "onStart:' int_agree=null; goto=game;'";

// Gives each test a content folder of its own, a server reading from it and a client. Tests call
// start themselves, since faults and client settings must be known before the server and client
// are made.
class ServicesTest : public ::testing::Test {
 protected:
  // Writes only part of the possible content. The privacy pages and promo/moreapps.json are left
  // out on purpose, because the route test expects 404 answers that name them.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fry-content-XXXXXX").string();
    content_ = mkdtemp(pattern.data());
    fs::create_directories(content_ / "consent");
    fs::create_directories(content_ / "promo" / "images");
    std::ofstream(content_ / "consent" / "script.txt") << kScript;
    // The server puts its own address in place of {{BASE}}. It cannot be written here, as the port
    // is not yet known.
    std::ofstream(content_ / "promo" / "auth.json")
        << R"({"success":true,"master_id":7,"icon":"{{BASE}}images/uploads/icon.png"})";
    // The 5000 spaces take the answer over the 1000-byte limit of the size test, while the JSON
    // stays valid.
    std::ofstream(content_ / "promo" / "campaign.json") << R"({"total":1,"games":[)" << std::string(5000, ' ')
                                                        << R"({"game_id":1}]})";
    Image icon;
    icon.width = 3;
    icon.height = 2;
    // Three pixels of 4 bytes make a stride of 12, and two rows make 24 bytes.
    icon.stride = 12;
    icon.pixels.assign(24, 0);
    // Each pixel has its own blue value, so a mixed-up order would show: pixel (2, 1) is number 5,
    // 0xFF102035.
    for (int i = 0; i < 6; ++i) reinterpret_cast<std::uint32_t*>(icon.pixels.data())[i] = 0xFF102030u + i;
    icon_ = icon;
    std::ofstream(content_ / "promo" / "images" / "icon.png", std::ios::binary) << *encodePng(icon);
  }
  void TearDown() override {
    // The client goes first, which cancels what is still running, then the server, and the folder
    // it reads from last.
    client_.reset();
    services_.reset();
    fs::remove_all(content_);
  }

  // The server takes port 0, so its address is known only after this call, and tests build their
  // addresses from services_->base().
  void start(std::vector<std::string> args = {}, HttpSettings settings = {}) {
    services_ = std::make_unique<test::ServicesProcess>(content_, args);
    ASSERT_TRUE(services_->started()) << services_->startError();
    client_ = std::make_unique<HttpClient>(queue_.poster(), settings);
  }

  // One GET, waited for with a bound.
  HttpAnswer fetch(const std::string& path) {
    std::optional<HttpAnswer> got;
    // The callback writes to a local variable, so the handle must not outlive it. Declared after
    // got, it is destroyed first.
    RequestHandle h = client_->get(services_->base() + path, [&](HttpAnswer a) { got = std::move(a); });
    EXPECT_TRUE(queue_.runUntil([&] { return got.has_value(); })) << "no answer for " << path;
    return got.value_or(HttpAnswer{});
  }

  fs::path content_;
  Image icon_;
  // Declared before the client, which posts its answers here, so it is also destroyed after it.
  test::TestQueue queue_;
  std::unique_ptr<test::ServicesProcess> services_;
  std::unique_ptr<HttpClient> client_;
};

TEST_F(ServicesTest, ServesEveryRouteFromContentOrBuiltIn) {
  start();
  struct Case {
    std::string path;
    int status;
    std::string bodyHas;
  };
  // consent.php gives the script when asked with application_id and a plain ok otherwise. The 404
  // bodies name the file that was looked for, which is not always the name in the address:
  // cookie.privacy.php looks for cookie.privacy.json. In the last row %2F stands for a slash, so
  // the name would lead out of the picture folder.
  const std::vector<Case> cases = {
      {"consent.php?&application_id=air.com.fry&os=and", 200, kScript},
      {"consent.php?int_agree=1&int_age=7&str_country=null", 200, "ok"},
      {"consent.php", 200, "ok"},
      {"index.php?r=getAuth/index&key=0123&install=true&udid=null&instantiate=true&installed_games=null", 200,
       "\"master_id\":7"},
      {"index.php?r=campaign/view&key=0123&installed_games=null", 200, "\"games\""},
      {"index.php?r=sendData/impression&id_campaign=1&master_id=7&device_id=null&game_id=2", 200, "success"},
      {"index.php?r=sendData/moreappsImpression&id_campaigns=1_2%2C3_4&master_id=7&device_id=null", 200, "success"},
      {"index.php?r=sendData/moreappsClick&id_campaign=1&game_id=2&master_id=7&device_id=null", 200, "success"},
      // Missing content files and unknown routes are 404s that say why.
      {"privacypolicy-apps.html", 404, "missing content file consent/privacypolicy-apps.html"},
      {"cookie.privacy.php", 404, "missing content file consent/cookie.privacy.json"},
      {"index.php?r=campaign/viewMoreapps&key=0123", 404, "missing content file promo/moreapps.json"},
      {"index.php?r=nothing", 404, "no promotion route"},
      {"elsewhere.php", 404, "no route"},
      {"images/uploads/..%2Fauth.json", 404, "refused picture name"},
  };
  for (const auto& c : cases) {
    HttpAnswer a = fetch(c.path);
    EXPECT_EQ(a.status, c.status) << c.path;
    // ok() has to agree with the status: true for 200, false for the 404 rows, even though those
    // do have a body.
    EXPECT_EQ(a.ok(), c.status == 200) << c.path;
    EXPECT_NE(a.body.find(c.bodyHas), std::string::npos) << c.path << ": " << a.body;
  }
}

TEST_F(ServicesTest, BaseAddressInContentIsTheServersOwn) {
  start();
  auto auth = parseJson(fetch("index.php?r=getAuth/index&key=k").body);
  ASSERT_TRUE(auth.has_value());
  EXPECT_EQ((*auth)["icon"], services_->base() + "images/uploads/icon.png");
}

TEST_F(ServicesTest, PicturesComeBackDecodable) {
  start();
  HttpAnswer a = fetch("images/uploads/icon.png");
  ASSERT_TRUE(a.ok()) << a.error;
  auto img = decodeImage(a.body);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 3);
  // The pixel is opaque, so premultiplying changes nothing and the values can be compared exactly.
  EXPECT_EQ(img->pixel(2, 1), icon_.pixel(2, 1));
}

TEST_F(ServicesTest, PostSendsEncodedFormFields) {
  start();
  std::optional<HttpAnswer> got;
  // The second value contains a space, & and =. They must be encoded, or the form would fall into
  // more fields than were given.
  RequestHandle h = client_->post(services_->base() + "index.php?r=sendData/click",
                                  {{"id_game", "12"}, {"device_id", "a b&c=d"}, {"creative_id", "3"}, {"master_id", "7"}},
                                  [&](HttpAnswer a) { got = std::move(a); });
  ASSERT_TRUE(queue_.runUntil([&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok()) << got->error;
  // The fields have to appear in the order given, after the route's name.
  EXPECT_NE(services_->log().find("POST /index.php?r=sendData/click  sendData/click form "
                                  "id_game=12&device_id=a%20b%26c%3Dd&creative_id=3&master_id=7"),
            std::string::npos)
      << services_->log();
}

TEST_F(ServicesTest, LogsOneLinePerRequestWithPathAndQuery) {
  start();
  fetch("consent.php?&application_id=x&os=and");
  fetch("nowhere?a=1");
  // Read once, without waiting, so the server must have written a request's line by the time its
  // answer arrives.
  std::string log = services_->log();
  EXPECT_NE(log.find("[services] GET /consent.php?&application_id=x&os=and  consent/script\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find("[services] GET /nowhere?a=1  (no route)\n"), std::string::npos) << log;
}

TEST_F(ServicesTest, StatusFaultGivesHttpStatusOutcome) {
  // A fault names a route and what should go wrong there. This one covers both uses of
  // consent.php, the script and the sent answers.
  start({"--fault", "consent:status=500"});
  for (const char* path : {"consent.php?&application_id=x&os=and", "consent.php?int_agree=1"}) {
    HttpAnswer a = fetch(path);
    EXPECT_EQ(a.outcome, HttpOutcome::HttpStatus) << path;
    EXPECT_EQ(a.status, 500);
    EXPECT_FALSE(a.ok());
  }
  EXPECT_TRUE(fetch("index.php?r=getAuth/index").ok());  // other routes untouched
}

TEST_F(ServicesTest, MalformedFaultSpoilsTheBody) {
  start({"--fault", "getAuth:malformed"});
  HttpAnswer a = fetch("index.php?r=getAuth/index&key=k");
  // The status is still 200, so the client sees a success and only the parser finds the damage.
  ASSERT_TRUE(a.ok());
  EXPECT_FALSE(parseJson(a.body).has_value()) << a.body;
}

TEST_F(ServicesTest, DropFaultIsANetworkFailure) {
  start({"--fault", "images:drop"});
  HttpAnswer a = fetch("images/uploads/icon.png");
  // The server ends the connection without an answer, so there is no status to report, and the
  // outcome differs from that of a 500.
  EXPECT_EQ(a.outcome, HttpOutcome::Network) << a.error;
  EXPECT_FALSE(a.error.empty());
  EXPECT_TRUE(fetch("consent.php").ok());
}

TEST_F(ServicesTest, DelayFaultPastTheTimeOutTimesOut) {
  HttpSettings settings;
  // Chosen to lie between the two delays: 2000 ms is well past it, 100 ms within it.
  settings.timeout = 300ms;
  start({"--fault", "campaign/view:delay=2000", "--fault", "getAuth:delay=100"}, settings);
  HttpAnswer slow = fetch("index.php?r=campaign/view");
  EXPECT_EQ(slow.outcome, HttpOutcome::TimedOut) << slow.error;
  // The limit counts for each request anew, so the one that timed out before takes nothing from
  // this one.
  HttpAnswer late = fetch("index.php?r=getAuth/index");
  EXPECT_TRUE(late.ok()) << late.error;
}

TEST_F(ServicesTest, AnswerOverTheSizeLimitIsRefused) {
  HttpSettings settings;
  settings.maxAnswerBytes = 1000;
  start({}, settings);
  HttpAnswer big = fetch("index.php?r=campaign/view");
  EXPECT_EQ(big.outcome, HttpOutcome::TooLarge) << big.error;
  // What had already arrived is not handed over, so a caller cannot mistake a part for the whole.
  // The client remains usable for the next request.
  EXPECT_TRUE(big.body.empty());
  EXPECT_TRUE(fetch("consent.php").ok());
}

TEST_F(ServicesTest, CancelledAndDroppedRequestsNeverCallBack) {
  start({"--fault", "getAuth:delay=300"});
  int calls = 0;
  auto count = [&](HttpAnswer) { ++calls; };
  // Two ways to give up a request: this handle is cancelled by a call, the next one by leaving its
  // block. The delay keeps both unanswered until then.
  RequestHandle cancelled = client_->get(services_->base() + "index.php?r=getAuth/index", count);
  { RequestHandle dropped = client_->get(services_->base() + "index.php?r=getAuth/index", count); }
  EXPECT_TRUE(cancelled.pending());
  cancelled.cancel();
  EXPECT_FALSE(cancelled.pending());
  // A request that finishes after these shows the worker went past them.
  bool afterDone = false;
  // Has the same 300 ms delay as the other two and starts later.
  RequestHandle after = client_->get(services_->base() + "index.php?r=getAuth/index", [&](HttpAnswer a) {
    afterDone = a.ok();
  });
  ASSERT_TRUE(queue_.runUntil([&] { return afterDone; }));
  // A little more time for callbacks that might still be on their way.
  queue_.runFor(100ms);
  EXPECT_EQ(calls, 0);
}

TEST_F(ServicesTest, CancelAfterTheAnswerWasPostedStillStopsTheCallback) {
  start();
  bool called = false;
  RequestHandle h = client_->get(services_->base() + "consent.php", [&](HttpAnswer) { called = true; });
  // Waits without running the queue, so the answer is posted but not yet delivered. Cancelling now
  // works only if the handle is checked again at delivery, not just while the request is running.
  ASSERT_TRUE(queue_.waitUntilQueued(1));  // the answer waits on the UI queue
  h.cancel();
  queue_.runFor(50ms);
  EXPECT_FALSE(called);
}

TEST_F(ServicesTest, DetachedRequestStillCallsBack) {
  start();
  bool done = false;
  // Without detach the temporary handle would be destroyed at the end of this statement and cancel
  // the request.
  client_->get(services_->base() + "consent.php", [&](HttpAnswer a) { done = a.ok(); }).detach();
  EXPECT_TRUE(queue_.runUntil([&] { return done; }));
}

TEST_F(ServicesTest, DestroyingTheClientCancelsEverything) {
  start({"--fault", "getAuth:delay=200"});
  int calls = 0;
  // Detached, so that only the end of the client can be what stops the callback.
  client_->get(services_->base() + "index.php?r=getAuth/index", [&](HttpAnswer) { ++calls; }).detach();
  client_.reset();
  // Twice the server's delay, long enough for an answer to have come if the request were still
  // alive.
  queue_.runFor(400ms);
  EXPECT_EQ(calls, 0);
}

TEST_F(ServicesTest, OnlyHttpAndHttpsAreFetched) {
  start();
  // Besides other schemes, the list has an empty address and one with a space. Refusals come
  // through the callback on the queue like any other answer, so callers need no second path for
  // them.
  for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://h/", "dict://h/", "",
                          "http://127.0.0.1/a b"}) {
    std::optional<HttpAnswer> got;
    RequestHandle h = client_->get(url, [&](HttpAnswer a) { got = std::move(a); });
    ASSERT_TRUE(queue_.runUntil([&] { return got.has_value(); })) << url;
    EXPECT_EQ(got->outcome, HttpOutcome::Refused) << url;
    EXPECT_TRUE(got->body.empty());
  }
}

TEST_F(ServicesTest, ClosedPortIsANetworkFailure) {
  start();
  std::optional<HttpAnswer> got;
  // Nothing is expected to listen on port 1. The address itself is acceptable, so the failure
  // counts as Network and not as Refused, which is for requests the client declines itself.
  RequestHandle h = client_->get("http://127.0.0.1:1/", [&](HttpAnswer x) { got = std::move(x); });
  ASSERT_TRUE(queue_.runUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->outcome, HttpOutcome::Network) << got->error;
}

}  // namespace
}  // namespace fry::net
