// The promotion client against the local publisher services on loopback: what the services log for
// one run is the recording in tests/fixtures/promo/services-run.log (port left out).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "game/promo/MoreGamesApp.h"
#include "game/promo/PromoHttp.h"
#include "runtime/display/Stage.h"
#include "runtime/net/HttpClient.h"
#include "tests/game/promo/PromoTestBed.h"
#include "tests/net/ServicesProcess.h"

namespace frybloom::promo_test {
namespace {

std::filesystem::path fixtures() { return std::filesystem::path(FRY_TEST_FIXTURES); }

// The request lines of the log, one per request, without the port.
std::vector<std::string> requestLines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  // The port can differ between runs, so ":47810/" becomes ":PORT/" and the line can be compared
  // with the recording.
  std::regex port(":[0-9]+/");
  const std::string prefix = "[services] ";
  for (std::string line; std::getline(in, line);) {
    // The prefix is optional. Once it is removed, a line that does not begin with GET or POST is
    // other output and is dropped.
    if (line.rfind(prefix, 0) == 0) line = line.substr(prefix.size());
    if (line.rfind("GET ", 0) == 0 || line.rfind("POST ", 0) == 0) out.push_back(std::regex_replace(line, port, ":PORT/"));
  }
  return out;
}

class AgainstPromoServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so a build without the services
    // passes over these tests.
    if (!std::filesystem::exists(fry::net::test::ServicesProcess::binary()))
      GTEST_SKIP() << "frybloom-services is not built";
    loadPromoAssets();
  }
  void start(const std::vector<std::string>& args = {}) {
    services = std::make_unique<fry::net::test::ServicesProcess>(fixtures() / ".." / ".." / "content", args);
    ASSERT_TRUE(services->started()) << services->startError();
    // Answers are posted to the driver's main queue, so callbacks run when that queue is drained,
    // not at the moment the network delivers them.
    client = std::make_unique<fry::net::HttpClient>(bed.driver.runtime().mainQueue().poster());
    http = std::make_unique<PromoHttp>(*client);
    // Starts from the bed's fakes and replaces the address and the two request functions; stores,
    // folders and opened links stay with the bed. This has to happen before bed.start(), or the
    // first requests would go to the fakes.
    PromoServices s = bed.services();
    s.base = services->base();
    s.get = [this](const std::string& url, PromoServices::Done done) { return http->get(url, std::move(done)); };
    s.post = [this](const std::string& url, const fry::net::FormFields& f, PromoServices::Done done) {
      return http->post(url, f, std::move(done));
    };
    KorVant::configure(s);
  }
  // Runs answers without letting game time pass until every request has come back.
  bool settle(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // Draining runs the callbacks without advancing frames. A callback may send another request,
    // which keeps inFlight() above zero, so a chain of requests is followed to its end or to the
    // time limit.
    while (http->inFlight() > 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      bed.driver.runtime().mainQueue().drain();
    }
    return true;
  }
  // Waits until the services have logged `count` requests.
  bool logged(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The services run as a separate process whose log can lag behind the client, so it is read
    // again until enough lines have arrived.
    while (requestLines(services->log()).size() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Members are destroyed from the bottom up: http before the client it uses, and the client
  // before the bed whose main queue it posts to.
  PromoBed bed;
  std::unique_ptr<fry::net::test::ServicesProcess> services;
  std::unique_ptr<fry::net::HttpClient> client;
  std::unique_ptr<PromoHttp> http;
};

TEST_F(AgainstPromoServices, OneRunLogsTheRecordedRequests) {
  start();
  bed.start();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(KorVant::moreGamesEnable);
  EXPECT_EQ(KorVant::masterId(), 9017);
  KorVant::show("horizontal", 208.8, 416.4, 726.2, 244.9, bed.driver.stage(), 58.1, 10.9, 657.2, 225.0, 213.3);
  bed.driver.stepMs(100);
  ASSERT_TRUE(settle());
  KorVant::showMoreGamesApp(bed.driver.stage());
  // Two ways to the same game, a tap on the screen and a click on the banner; each adds its link
  // to bed.opened.
  KorVant::moreGamesScreen()->tapped(2);
  KorVant::bannerClicked(KorVant::currentBannerData()["games"][1]);
  ASSERT_TRUE(settle());
  std::ifstream in(fixtures() / "promo" / "services-run.log");
  std::vector<std::string> recorded;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) recorded.push_back(line);
  ASSERT_TRUE(logged(recorded.size())) << services->log();
  EXPECT_EQ(bed.opened, (std::vector<std::string>{"market://details?id=com.frybloom.friends.icecream",
                                                  "market://details?id=com.frybloom.friends.icecream"}));

  // The first request is kept in place and the rest are sorted, so the run must still begin with
  // the right one. Waiting for recorded.size() lines sets a minimum: extra requests already logged
  // make this list longer and the comparison fail.
  auto got = requestLines(services->log());
  // The pictures and reports go out together, so their order at the server may vary.
  std::sort(got.begin() + 1, got.end());
  std::sort(recorded.begin() + 1, recorded.end());
  EXPECT_EQ(got, recorded) << services->log();
}

TEST_F(AgainstPromoServices, BrokenAnswersOnEveryRouteLeaveTheClientRunning) {
  start({"--fault", "getAuth:malformed", "--fault", "campaign/view:status=500"});
  bed.start();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(KorVant::moreGamesEnable);
  EXPECT_EQ(KorVant::authState(), 1);
  ASSERT_EQ(KorVant::raisedErrors().size(), 1u);
  // A result of 0 from rfind with position 0 means the message starts with this prefix; the rest
  // of it is left free.
  EXPECT_EQ(KorVant::raisedErrors()[0].rfind("KorVant.getAuth: ", 0), 0u);
  KorVant::show("horizontal", 0, 0, 400, 135, bed.driver.stage(), 0, 0, 400, 135);
  bed.driver.stepMs(100);
  ASSERT_TRUE(settle());
  EXPECT_EQ(KorVant::raisedErrors().size(), 1u);  // a status error is a network error: dropped
  EXPECT_TRUE(KorVant::nextBannerData().is_null());
}

TEST_F(AgainstPromoServices, ARequestRunsItsAnswerOnlyWhileItsHandleIsKept) {
  // The delay keeps the requests unanswered while one handle is kept, one goes out of scope and
  // one is cancelled.
  start({"--fault", "getAuth:delay=200"});
  const std::string auth = services->base() + "index.php?r=getAuth/index&key=" + kKey;
  int kept = 0, dropped = 0, stopped = 0;
  fry::Handle keep = http->get(auth, [&](bool ok, std::string) { kept += ok; });
  { fry::Handle drop = http->get(auth, [&](bool, std::string) { ++dropped; }); }
  fry::Handle stop = http->get(auth, [&](bool, std::string) { ++stopped; });
  stop.cancel();
  EXPECT_TRUE(keep.active());
  EXPECT_FALSE(stop.active());
  ASSERT_TRUE(settle());
  EXPECT_EQ(kept, 1);
  EXPECT_FALSE(keep.active()) << "an answered request is over";
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(stopped, 0);
}

TEST_F(AgainstPromoServices, AMoreGamesScreenGoneWhileAnIconIsOnTheWayHearsNothingOfIt) {
  start({"--fault", "images:delay=300"});
  const auto documents = bed.dir.path() / "screen-documents";
  auto screen = std::make_unique<MoreGamesApp>(
      kKey, nullptr,
      MoreGamesApp::Env{fry::store::Folder(documents), fry::store::Folder(bed.dir.path() / "screen-private"),
                        [this](const std::string& url, PromoServices::Done done) { return http->get(url, std::move(done)); }});
  nlohmann::json game = {{"campaign_id", 40}, {"id_game", 700}, {"title", "Cupcake"},
                         {"icon_url", services->base() + "images/uploads/cupcake.png"},
                         {"icon_last_update", "1700000000"}, {"market_url", "market://details?id=x"},
                         {"priority", 1}, {"featured", 0}};
  screen->newGamesListFromServer({{"total", 1}, {"games", {game}}});
  // The icon's paced wait ends well inside 60 frames. This loop drives the screen but does not
  // drain the main queue, so even an early answer would not run before the screen is destroyed.
  for (int frame = 0; frame < 60 && screen->downloadsStarted() == 0; ++frame) screen->dispatch(fry::ev::ENTER_FRAME);
  ASSERT_EQ(screen->downloadsStarted(), 1);
  ASSERT_EQ(http->inFlight(), 1u);
  screen.reset();
  // The picture still comes; with the screen gone nothing may take it.
  ASSERT_TRUE(settle());
  EXPECT_FALSE(std::filesystem::exists(documents / MoreGamesApp::DIRECTORY / "40" / "700" / "ico.ibm"));
  EXPECT_FALSE(std::filesystem::exists(documents / MoreGamesApp::DIRECTORY / "40" / "700" / "info.jsn"));
}

}  // namespace
}  // namespace frybloom::promo_test
