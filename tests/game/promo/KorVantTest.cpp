// The promotion client on the manual clock: start-up, the request table, cool-downs, answers, keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/promo/Banner.h"
#include "game/promo/KorVantRequests.h"
#include "game/promo/MoreGamesApp.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "tests/game/localization/LogCapture.h"
#include "tests/game/promo/PromoTestBed.h"

namespace frybloom::promo_test {
namespace {

using nlohmann::json;

// Fixture files name the server as {{BASE}}, and each occurrence is replaced by kBase so that
// addresses match those the client builds. The placeholder is eight characters long. The loop ends
// because kBase does not contain the placeholder itself.
std::string content(const std::string& name) {
  std::ifstream in(std::string(FRY_TEST_FIXTURES) + "/../../content/promo/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  for (std::size_t at; (at = text.find("{{BASE}}")) != std::string::npos;) text.replace(at, 8, kBase);
  return text;
}

std::string url(const std::string& tail) { return std::string(kBase) + "index.php?r=" + tail; }

// The client is all static state, while bed is new for each test. A test that needs a second run
// resets and configures the client again but keeps bed, so the stores survive as they would
// between two starts of a game.
class KorVantClient : public ::testing::Test {
 protected:
  PromoBed bed;
};

TEST_F(KorVantClient, InitByEventOnEveryFrameStartsOnceWithOneAuthRequest) {
  KorVant::init(kKey);
  // The start is requested on twenty frames in a row, as a frame listener would do it. Only the
  // first call may count.
  for (int i = 0; i < 20; ++i) {
    KorVant::initByEvent();
    bed.driver.step();
  }
  EXPECT_EQ(KorVant::startCount(), 1);
  EXPECT_EQ(bed.count("getAuth/index"), 1u);
  ASSERT_NE(KorVant::moreGamesScreen(), nullptr);
}

TEST_F(KorVantClient, RefusedInterestBasedAdvertsSendNullAndInstallTrueOnEveryRun) {
  std::string expected =
      url("getAuth/index&key=" + std::string(kKey) + "&install=true&udid=null&instantiate=true&installed_games=null");
  bed.start();
  ASSERT_EQ(bed.sent.size(), 1u);
  EXPECT_EQ(bed.sent[0].url, expected);
  EXPECT_EQ(bed.stores->open(KorVant::DATA_STORE).get("UDID"), json(nullptr));
  EXPECT_EQ(KorVant::installedGames(), nullptr);  // no device id, no installed-games store

  // The next run finds "UDID" stored as null: a first run again.
  KorVant::resetForTests();
  KorVant::configure(bed.services());
  // Emptied so that sent[0] is again the first request of the run that follows.
  bed.sent.clear();
  bed.start();
  ASSERT_EQ(bed.sent.size(), 1u);
  EXPECT_EQ(bed.sent[0].url, expected);

  // Every report also names the device as "null".
  bed.answer("getAuth/index", content("auth.json"));
  KorVant::showMoreGamesApp(bed.driver.stage());
  ASSERT_NE(bed.last("sendData/moreappsImpression"), nullptr);
  // A missing id is sent as the word "null", so the parameter is present in the address even when
  // there is no device id.
  EXPECT_NE(bed.last("sendData/moreappsImpression")->url.find("&master_id=9017&device_id=null"), std::string::npos);
}

TEST_F(KorVantClient, AKnownDeviceIdIsStoredAndTheSecondRunIsNoInstall) {
  bed.advertiserId = "0a1b-2c3d";
  bed.start();
  // The store is still empty on this run, so it counts as an install even though the id is known.
  // The id is stored afterwards, and that is what makes the next run say install=false.
  EXPECT_EQ(bed.sent[0].url, url("getAuth/index&key=" + std::string(kKey) +
                                 "&install=true&udid=0a1b-2c3d&instantiate=true&installed_games=null"));
  EXPECT_EQ(bed.stores->open(KorVant::DATA_STORE).get("UDID"), json("0a1b-2c3d"));
  ASSERT_NE(KorVant::installedGames(), nullptr);

  // Another game of the publisher left its key in the shared store: the list goes out encoded.
  bed.stores->open("korvantinstalledList").put("list", "0123456789abcdef0123456789abcdef");
  KorVant::resetForTests();
  KorVant::configure(bed.services());
  bed.sent.clear();
  bed.start();
  EXPECT_NE(bed.sent[0].url.find("&install=false&udid=0a1b-2c3d&"), std::string::npos) << bed.sent[0].url;
  // The first auth request of a run always sends "null"; the campaign request after it the list.
  EXPECT_NE(bed.sent[0].url.find("&installed_games=null"), std::string::npos);
  // The campaign request is the one that carries the list, and a placement sets it off 100 ms
  // after show(). In the address the game's own key comes first and the comma is encoded as %2C.
  KorVant::show("horizontal", 0, 0, 400, 135, bed.driver.stage(), 0, 0, 400, 135);
  bed.driver.stepMs(100);
  ASSERT_NE(bed.last("campaign/view"), nullptr);
  EXPECT_EQ(bed.last("campaign/view")->url,
            url("campaign/view&key=" + std::string(kKey) + "&installed_games=" + kKey +
                "%2C0123456789abcdef0123456789abcdef"));
}

TEST_F(KorVantClient, AuthCoolDownAllowsOneRequestPerSixSecondsOnTheGameClock) {
  std::function<void()> networkChanged;
  auto s = bed.services();
  // Keeps the client's callback so that the test can report a network change whenever it likes.
  // The returned pointer only has to be a handle that is not null.
  s.networkChanges = [&](std::function<void()> f) {
    networkChanged = std::move(f);
    return std::make_shared<int>(0);
  };
  KorVant::configure(s);
  bed.start();
  // Stops here if the client never subscribed, since calling an empty std::function would throw.
  ASSERT_TRUE(networkChanged);
  EXPECT_EQ(KorVant::authState(), -1);
  // 5900 ms is just short of the six seconds, so the network change is ignored and the state stays
  // -1. Another 200 ms passes the mark, the state becomes 0, and the next change sends the second
  // request.
  bed.driver.stepMs(5900);
  networkChanged();
  EXPECT_EQ(bed.count("getAuth/index"), 1u);
  bed.driver.stepMs(200);
  EXPECT_EQ(KorVant::authState(), 0);
  networkChanged();
  EXPECT_EQ(bed.count("getAuth/index"), 2u);
  EXPECT_EQ(KorVant::testEventText, "network changed");
}

TEST_F(KorVantClient, OnlyTheFirstAuthAnswerPerCoolDownIsTaken) {
  bed.start();
  // A copy of the callback, so the same request can be answered twice. The second body would
  // change the master id to 1 and switch the screen off if it were taken.
  auto first = bed.sent[0].done;
  first(true, content("auth.json"));
  EXPECT_EQ(KorVant::authState(), 1);
  EXPECT_EQ(KorVant::masterId(), 9017);
  EXPECT_EQ(KorVant::testEventText, "auth answer received");
  first(true, R"({"success":true,"master_id":1,"moreapps":{"total":0,"games":[]}})");
  EXPECT_EQ(KorVant::masterId(), 9017);
  EXPECT_TRUE(KorVant::moreGamesEnable);
  // A network error changes nothing but the timers.
  KorVant::resetForTests();
  KorVant::configure(bed.services());
  bed.sent.clear();
  bed.start();
  bed.answer("getAuth/index", "", false);
  // The state is still -1 because the cool-down that began with the request is still running. A
  // failed request does not end it early and raises no error.
  EXPECT_EQ(KorVant::authState(), -1);
  EXPECT_TRUE(KorVant::raisedErrors().empty());
}

// Each row adds settings to a good auth answer and states what the client ends up with. A 0 leaves
// the game's own choice alone without a warning, while a value that cannot be used also leaves it
// alone but logs one line per setting. Numbers may come as text or as whole floating-point values,
// but "2x" and 1.5 are refused.
TEST_F(KorVantClient, AuthAnswerFieldsAndTheBannerOverrides) {
  struct Case {
    std::string extra;
    int version, align;
    int warnings = 0;                     // log lines about a setting the banner does not know
    std::pair<int, int> before = {2, 0};  // version and alignment the game started the client with
  } cases[] = {
      {"", 2, 0},
      {R"(,"banner_version":0,"banner_align":0)", 2, 0},
      {R"(,"banner_version":0,"banner_align":0)", 1, 1, 0, {1, 1}},
      {R"(,"banner_version":1,"banner_align":-1)", 1, -1},
      {R"(,"banner_align":1)", 2, 1},
      {R"(,"banner_version":"1","banner_align":"-1")", 1, -1},
      {R"(,"banner_version":2.0,"banner_align":1.0)", 2, 1},
      // Versions it cannot draw and alignments the slot has no place for keep what was there.
      {R"(,"banner_version":3,"banner_align":2)", 2, 0, 2},
      {R"(,"banner_version":7,"banner_align":-5)", 1, -1, 2, {1, -1}},
      {R"(,"banner_version":-2,"banner_align":"left")", 2, 0, 2},
      {R"(,"banner_version":4294967297,"banner_align":-4294967295)", 2, 0, 2},
      {R"(,"banner_version":1.5,"banner_align":0.5)", 2, 0, 2},
      {R"(,"banner_version":"2x","banner_align":null)", 2, 1, 2, {2, 1}},
  };
  for (const auto& c : cases) {
    KorVant::resetForTests();
    KorVant::configure(bed.services());
    bed.sent.clear();
    KorVant::init(kKey, c.before.first, c.before.second);
    KorVant::initByEvent();
    json auth = json::parse(content("auth.json"));
    std::string body = auth.dump();
    // The extra text starts with a comma and goes in just before the closing brace, which dump()
    // leaves as the last character.
    body.insert(body.size() - 1, c.extra);
    // Created after the client has started, so only lines logged while this answer is handled are
    // counted.
    testing::LogCapture log;
    bed.answer("getAuth/index", body);
    EXPECT_EQ(KorVant::bannerVersion(), c.version) << c.extra;
    EXPECT_EQ(KorVant::bannerAlign(), c.align) << c.extra;
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.starts_with("[KorVant] banner_"); }),
              c.warnings)
        << c.extra;
    // Whatever the banner settings hold, even refused ones, the rest of the answer must be taken
    // in full.
    EXPECT_TRUE(KorVant::moreGamesEnable);
    EXPECT_EQ(KorVant::listState(), 1);
    EXPECT_EQ(KorVant::nextBannerData()["total"], 5);
    // Each entry is a campaign id and a game id joined by an underscore, so 40_700 is game 700 of
    // campaign 40.
    EXPECT_EQ(KorVant::moreAppsIdList().substr(0, 15), "40_700,41_701,4");
    EXPECT_EQ(KorVant::moreGamesScreen()->size(), 12u);
  }
}

TEST_F(KorVantClient, NoMoreAppsDisablesTheScreenAndRequestsNoList) {
  bed.start();
  bed.answer("getAuth/index", content("auth.json"));
  KorVant::showMoreGamesApp(bed.driver.stage());
  ASSERT_TRUE(KorVant::moreGamesScreen()->visible());

  KorVant::resetForTests();
  KorVant::configure(bed.services());
  bed.sent.clear();
  bed.start();
  bed.answer("getAuth/index", R"({"success":true,"master_id":3,"moreapps":{"total":0,"games":[]}})");
  EXPECT_FALSE(KorVant::moreGamesEnable);
  // Two seconds outlast the list's cool-down. If no list request follows, the reason is the empty
  // answer and not the timer.
  bed.driver.stepMs(2000);
  KorVant::showMoreGamesApp(bed.driver.stage());
  EXPECT_FALSE(KorVant::moreGamesScreen()->visible());
  EXPECT_EQ(bed.routes(), std::vector<std::string>{"getAuth/index"});
}

TEST_F(KorVantClient, RejectedAndBrokenAnswersAreLoggedAndKeepTheOldData) {
  bed.start();
  bed.answer("getAuth/index", R"({"success":false,"master_id":5})");
  EXPECT_EQ(KorVant::raisedErrors(), std::vector<std::string>{"Cant't load the KorVant API. Put a correct game key."});
  EXPECT_FALSE(KorVant::moreGamesEnable);
  // A rejected answer still counts as the answer for this cool-down, so the state is 1 although no
  // data was taken.
  EXPECT_EQ(KorVant::authState(), 1);

  KorVant::show("horizontal", 0, 0, 400, 135, bed.driver.stage(), 0, 0, 400, 135);
  bed.driver.stepMs(100);
  // Valid JSON but without the games, so it is refused just like the broken text below. Both
  // errors quote the body as received.
  bed.answer("campaign/view", R"({"total":1})");
  bed.driver.stepMs(1500);
  KorVant::showMoreGamesApp(bed.driver.stage());
  bed.answer("campaign/viewMoreapps", "<html>");
  EXPECT_EQ(KorVant::raisedErrors().at(1), R"(KorVant.getCampaign: {"total":1})");
  EXPECT_EQ(KorVant::raisedErrors().at(2), "KorVant.getMoreApps: <html>");
  // No good campaign ever arrived, so the old data that is kept is none at all.
  EXPECT_TRUE(KorVant::nextBannerData().is_null());
}

TEST_F(KorVantClient, TheListIsAskedForAtMostOncePerCoolDownUntilOneArrives) {
  bed.start();
  KorVant::showMoreGamesApp(bed.driver.stage());
  EXPECT_EQ(bed.count("campaign/viewMoreapps"), 0u);  // the cool-down of the start runs
  bed.driver.stepMs(1500);
  EXPECT_EQ(KorVant::listState(), 0);
  // Two calls in the same moment: the first sends the request and starts the cool-down, which
  // blocks the second.
  KorVant::showMoreGamesApp(bed.driver.stage());
  KorVant::showMoreGamesApp(bed.driver.stage());
  EXPECT_EQ(bed.count("campaign/viewMoreapps"), 1u);
  EXPECT_EQ(bed.last("campaign/viewMoreapps")->url,
            url("campaign/viewMoreapps&key=" + std::string(kKey) + "&installed_games=null"));
  // A dropped request leaves the list missing, so the client may ask again once the cool-down is
  // over.
  bed.answer("campaign/viewMoreapps", "", false);  // dropped
  bed.driver.stepMs(1500);
  KorVant::showMoreGamesApp(bed.driver.stage());
  EXPECT_EQ(bed.count("campaign/viewMoreapps"), 2u);
  json list = json::parse(content("moreapps.json"));
  bed.answer("campaign/viewMoreapps", list.dump());
  EXPECT_EQ(KorVant::listState(), 1);
  EXPECT_FALSE(KorVant::moreGamesEnable);  // only the auth answer opens the screen
  EXPECT_EQ(KorVant::moreGamesScreen()->size(), 12u);
  // The cool-down is long past, so only the list already held can explain why no third request
  // goes out.
  bed.driver.stepMs(3000);
  KorVant::showMoreGamesApp(bed.driver.stage());
  EXPECT_EQ(bed.count("campaign/viewMoreapps"), 2u);
}

TEST_F(KorVantClient, BackClosesAVisibleScreenOnlyThenGoesOn) {
  int laterHandlers = 0, dismissed = 0;
  // Counts the BACK presses that the client lets through to the game. With the screen open there
  // must be none, and with it closed the press must arrive.
  auto later = bed.driver.stage().on(fry::ev::KEY_DOWN, [&](fry::Event&) { ++laterHandlers; });
  auto heardDismissed = KorVant::DISPACHER.on(KorVant::MOREAPPS_DISMISSED, [&](fry::Event&) { ++dismissed; });
  bed.start();
  bed.answer("getAuth/index", content("auth.json"));
  KorVant::showMoreGamesApp(bed.driver.stage());
  ASSERT_TRUE(KorVant::moreGamesScreen()->visible());
  fry::KeyEvent back(fry::ev::KEY_DOWN, fry::key::BACK);
  bed.driver.stage().dispatch(back);
  EXPECT_TRUE(back.isDefaultPrevented());
  EXPECT_FALSE(KorVant::moreGamesScreen()->visible());
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(laterHandlers, 0);
  // A new event is needed, because the first one is already marked as prevented.
  fry::KeyEvent again(fry::ev::KEY_DOWN, fry::key::BACK);
  bed.driver.stage().dispatch(again);
  EXPECT_EQ(laterHandlers, 1);
  EXPECT_EQ(dismissed, 1);
  // The dispatcher is static and outlives this test, while the listener refers to local counters,
  // so it must not stay registered.
  KorVant::DISPACHER.offAll(KorVant::MOREAPPS_DISMISSED);
}

TEST_F(KorVantClient, APlacementShowsTheDataFetchedBeforeIt) {
  std::vector<json> built;
  // Replaces the drawing with a recorder: it stores the data that is current at the moment a
  // banner is built and returns an empty sprite in its place.
  KorVant::setBannerBuilder([&](const KorVant::Placement&, fry::Node&) {
    built.push_back(KorVant::currentBannerData());
    return std::shared_ptr<fry::Node>(fry::make<fry::Sprite>());
  });
  bed.start();
  // Before the auth answer: nothing shows, a campaign is fetched.
  KorVant::show("horizontal", 0, 0, 400, 135, bed.driver.stage(), 0, 0, 400, 135);
  // One tick stops 1 ms short of the 100 ms delay and the next completes it, which pins the moment
  // of the request.
  bed.driver.runtime().tick(99);
  EXPECT_EQ(bed.count("campaign/view"), 0u);
  bed.driver.runtime().tick(1);
  EXPECT_EQ(bed.count("campaign/view"), 1u);
  EXPECT_TRUE(built.empty());
  // The order of these two answers is the point. The campaign lies ready first, and the auth
  // answer then puts its own banners over it, so game 700 is built and not 701.
  bed.answer("campaign/view", content("campaign.json"));
  bed.answer("getAuth/index", content("auth.json"));  // its banners replace the prefetched campaign
  KorVant::show("horizontal", 0, 0, 400, 135, bed.driver.stage(), 0, 0, 400, 135);
  KorVant::show("horizontal", 0, 0, 400, 135, bed.driver.stage(), 0, 0, 400, 135);
  bed.driver.stepMs(100);
  ASSERT_EQ(built.size(), 1u);  // the second show replaced the first before it was placed
  EXPECT_EQ(built[0]["games"][0]["game_id"], 700);
  // The placement just built has used up its data and asked for the next campaign. This answer
  // supplies it, and the following placement shows game 701.
  bed.answer("campaign/view", content("campaign.json"));
  KorVant::show("horizontal", 0, 0, 400, 135, bed.driver.stage(), 0, 0, 400, 135);
  bed.driver.stepMs(100);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[1]["games"][0]["game_id"], 701);
  EXPECT_EQ(KorVant::hide(), false);
  EXPECT_TRUE(KorVant::currentBannerData().is_null());
}

TEST_F(KorVantClient, TapsReportAndOpenTheStoreLink) {
  std::vector<std::string> events;
  std::vector<fry::Handle> heard;
  // Each entry notes how many requests had been sent when the event was heard. For the first tap
  // that equals the count from before it, so listeners hear the event before the report goes out.
  // The name t is captured by value because the loop variable is gone by the time the listener
  // runs.
  for (const char* t : {KorVant::MOREAPPS_CLICKED, KorVant::BANNER_CLICKED})
    heard.push_back(KorVant::DISPACHER.on(
        t, [&, t](fry::Event&) { events.push_back(t + std::string(":") + std::to_string(bed.sent.size())); }));
  bed.start();
  bed.answer("getAuth/index", content("auth.json"));
  std::size_t before = bed.sent.size();
  KorVant::moreGamesScreen()->tapped(0);
  EXPECT_EQ(events.at(0), "moreAppsClicked:" + std::to_string(before));
  EXPECT_EQ(bed.opened.at(0), "market://details?id=com.frybloom.friends.cupcake");
  EXPECT_EQ(bed.sent.back().url,
            url("sendData/moreappsClick&id_campaign=40&game_id=700&master_id=9017&device_id=null"));

  // The ids are text here, while the second game further down has them as numbers. Both forms must
  // give the same kind of report.
  json game = {{"game_id", "705"}, {"campaign_id", "45"}, {"market_url", "market://details?id=x"}};
  KorVant::bannerClicked(game);
  EXPECT_EQ(events.at(1), "bannerClicked:" + std::to_string(before + 1));
  // A click sends its fields as a form, so the address has none of them, while an impression puts
  // them in the address.
  EXPECT_EQ(bed.sent.back().url, url("sendData/click"));
  EXPECT_EQ(bed.sent.back().form, (fry::net::FormFields{{"id_game", "705"}, {"device_id", "null"},
                                                        {"creative_id", "45"}, {"master_id", "9017"}}));
  KorVant::bannerImpression(game);
  EXPECT_EQ(bed.sent.back().url,
            url("sendData/impression&id_campaign=45&master_id=9017&device_id=null&game_id=705"));
  // Several impressions go out as one request, with the campaign and game pairs joined by an
  // encoded comma: 45_705%2C40_700.
  KorVant::bannerImpressions({game, json{{"game_id", 700}, {"campaign_id", 40}}});
  EXPECT_EQ(bed.sent.back().url,
            url("sendData/impression&id_campaigns=45_705%2C40_700&master_id=9017&device_id=null"));
  KorVant::DISPACHER.offAll(KorVant::MOREAPPS_CLICKED);
  KorVant::DISPACHER.offAll(KorVant::BANNER_CLICKED);
}

TEST_F(KorVantClient, TheAuthAnswersBackgroundsAreFetchedAndDrawnAtTheirSlotSize) {
  bed.start();
  bed.answer("getAuth/index", content("auth.json"));
  // The backgrounds ask for their pictures on the step after the auth answer. Without it there
  // would be no request to find.
  bed.driver.step();
  for (bool horizontal : {true, false}) {
    std::string name = horizontal ? "banner_h.png" : "banner_v.png";
    auto fetched = std::find_if(bed.sent.begin(), bed.sent.end(), [&](const PromoBed::Sent& s) {
      return s.url.ends_with(name);
    });
    ASSERT_NE(fetched, bed.sent.end()) << name << " was never asked for";
    ASSERT_TRUE(fetched->answer(true, content("images/" + name))) << name;
    auto* picture = KorVant::background(horizontal)->getChildByName("picture");
    ASSERT_NE(picture, nullptr) << name;
    // The picture is drawn at the size of its slot, 780 by 300 lying and 300 by 780 standing, with
    // half a unit allowed for rounding.
    EXPECT_NEAR(picture->width(), horizontal ? 780 : 300, 0.5) << name;
    EXPECT_NEAR(picture->height(), horizontal ? 300 : 780, 0.5) << name;
  }
}

TEST_F(KorVantClient, PicturesAndAnswersStillToComeGoWithWhatAskedForThem) {
  bed.start();
  bed.answer("getAuth/index", content("auth.json"));
  bed.driver.step();  // the backgrounds ask for their pictures
  KorVant::show("horizontal", 0, 0, 400, 135, bed.driver.stage(), 0, 0, 400, 135);
  bed.driver.stepMs(100);  // the campaign request goes out
  // Holds positions rather than pointers, so the entries stay valid even if more requests are
  // added to the vector.
  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < bed.sent.size(); ++i)
    if (!bed.sent[i].answered) waiting.push_back(i);
  auto pictures = std::count_if(waiting.begin(), waiting.end(),
                                [&](std::size_t i) { return bed.sent[i].url.find("images/uploads/") != std::string::npos; });
  EXPECT_EQ(pictures, 5 + 2) << "five icons and two backgrounds";
  ASSERT_NE(bed.last("campaign/view"), nullptr);
  // None may be dropped yet. Otherwise the same check after the reset would not show that the
  // reset was the cause.
  for (std::size_t i : waiting) EXPECT_FALSE(bed.sent[i].dropped()) << bed.sent[i].url;

  // The client reset (a new run) drops every one of them: no answer reaches icons, backgrounds or client.
  KorVant::resetForTests();
  for (std::size_t i : waiting) {
    EXPECT_TRUE(bed.sent[i].dropped()) << bed.sent[i].url;
    // A dropped request refuses its answer and returns false, so nothing runs on objects that the
    // reset has taken away.
    EXPECT_FALSE(bed.sent[i].answer(true, content("campaign.json"))) << bed.sent[i].url;
  }
  // The campaign body was offered to every open request, and still none of it reached the client.
  EXPECT_TRUE(KorVant::nextBannerData().is_null());
}

}  // namespace
}  // namespace frybloom::promo_test
