// The more-games screen: its cache and merging, the paced icon downloads, the scrolling geometry and taps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/localization/LocKORVANT.h"
#include "game/promo/MoreGamesApp.h"
#include "game/promo/MoreGamesView.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Image.h"
#include "runtime/store/TextRecord.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextItems.h"
#include "tests/game/promo/PromoTestBed.h"

namespace frybloom::promo_test {
namespace {

using nlohmann::json;

void loadAssets() { loadPromoAssets(); }

// The title, picture address and market link all come from the game number, so entry(1, 10) is
// "Game 10" with 10.png. The merge cases vary version, which is text, and featured.
json entry(int campaign, int game, const std::string& version = "1700000000", int featured = 0) {
  return {{"campaign_id", campaign}, {"id_game", game}, {"title", "Game " + std::to_string(game)},
          {"icon_url", "http://127.0.0.1:1/images/uploads/" + std::to_string(game) + ".png"},
          {"icon_last_update", version}, {"market_url", "market://details?id=g" + std::to_string(game)},
          {"priority", 1}, {"featured", featured}};
}
json listOf(std::vector<json> games) { return {{"total", games.size()}, {"games", games}}; }

std::string pngBytes() {
  fry::net::Image img;
  img.width = img.height = 4;
  img.stride = 16;
  img.pixels.assign(64, 0xFF);
  return *fry::net::encodePng(img);
}

// The model on a temporary disk with a fake download service.
struct Screen {
  fry::HeadlessDriver driver;
  fry::test::TempDir dir;
  std::vector<Sent> downloads;
  std::vector<json> clicks;
  // Declared last so that it is destroyed first, while the download and click lists its callbacks
  // write to still exist.
  std::unique_ptr<MoreGamesApp> app;
  Screen() { open(); }
  void open() {
    // The old model goes before the new one is built. Since dir outlives both, a second open()
    // acts as a new run of the game on the files the first one left.
    app.reset();
    MoreGamesApp::Env env{fry::store::Folder(dir.path() / "documents"), fry::store::Folder(dir.path() / "private"),
                          [this](const std::string& url, PromoServices::Done done) {
                            downloads.push_back({url, {}, std::move(done)});
                            return downloads.back().handle();
                          }};
    app = std::make_unique<MoreGamesApp>(kKey, [this](const json& g) { clicks.push_back(g); }, env);
  }
  // Answers every download asked for so far.
  void answerAll(bool ok = true) {
    // The list is emptied before the first answer because an answer may ask for another download,
    // and adding to the vector while walking it would break the loop.
    auto pending = std::move(downloads);
    downloads.clear();
    for (auto& d : pending) d.answer(ok, ok ? pngBytes() : "");
  }
  std::string listFile() { return *fry::store::readTextRecord(app->cacheFolder(), std::string("list_") + kKey + ".jsn"); }
};

TEST(MoreGamesCache, AnEmptyCacheLeavesTheScreenClosed) {
  // The flag is static and outlives a test, and opening a model can set it, so the reset has to
  // come before the Screen.
  KorVant::resetForTests();
  Screen s;
  EXPECT_FALSE(KorVant::moreGamesEnable);
  EXPECT_EQ(s.app->size(), 0u);
  // The documents folder could be written, so the cache lives there.
  EXPECT_EQ(s.app->cacheFolder().root(), s.dir.path() / "documents" / "korvantmoreApps");
}

TEST(MoreGamesCache, DownloadsArePacedAndRetriedAtGrowingWaits) {
  Screen s;
  s.app->newGamesListFromServer(listOf({entry(1, 10), entry(2, 20)}));
  EXPECT_EQ(s.app->queued(), 2u);  // no icon on disk yet
  std::vector<int> startedAt;
  for (int frame = 1; frame <= 200; ++frame) {
    std::size_t before = s.downloads.size();
    s.app->dispatch(fry::ev::ENTER_FRAME);
    if (s.downloads.size() > before) startedAt.push_back(frame);
    // With k counted from 1, the first tries start at 2 x 15 = 30 and 3 x 15 = 45. One failed
    // attempt adds 30 to each, giving 60 and 75. The retry at 60 comes 10 frames after this
    // failure, so the wait is not counted from the failure itself.
    if (frame == 50) s.answerAll(false);  // both fail: tried again later
    if (frame == 120) s.answerAll(true);
  }
  // k-th queued waits (1 + k) x 15 frames, then attempts x 30.
  EXPECT_EQ(startedAt, (std::vector<int>{30, 45, 60, 75}));
  EXPECT_EQ(s.app->queued(), 0u);
  EXPECT_TRUE(s.app->getGameInfo(0)->icon_loaded);
  EXPECT_TRUE(s.app->cacheFolder().exists("1/10/ico.ibm"));
  EXPECT_TRUE(s.app->cacheFolder().exists("2/20/info.jsn"));
}

TEST(MoreGamesCache, MergingTheServerListAgainstTheCache) {
  Screen s;
  s.app->newGamesListFromServer(listOf({entry(1, 10, "1700000005"), entry(2, 20), entry(3, 30)}));
  // The three icons start at frames 30, 45 and 60, so after 80 frames all of them are waiting for
  // an answer.
  for (int f = 0; f < 80; ++f) s.app->dispatch(fry::ev::ENTER_FRAME);
  s.answerAll();
  ASSERT_EQ(s.app->queued(), 0u);
  EXPECT_EQ(s.listFile(), "1_10,2_20,3_30");

  // The next run reads the cache: the screen may open at once, no download.
  KorVant::moreGamesEnable = false;
  s.open();
  EXPECT_TRUE(KorVant::moreGamesEnable);
  EXPECT_EQ(s.app->size(), 3u);
  EXPECT_EQ(s.app->queued(), 0u);
  ASSERT_TRUE(s.app->getGameInfo(0)->icon_bmp);

  // Each case reopens the folder as the one before left it, so their order is part of the test. No
  // frames run in the loop, so queued icons are not fetched. The last-digit case needs an exact
  // comparison: at this size a 32-bit float moves in steps of 128 and could not tell 1700000005
  // from 1700000006.
  struct Case {
    const char* what;
    std::vector<json> list;
    std::size_t downloads;
    bool rewrites;
  } cases[] = {
      {"the same list", {entry(1, 10, "1700000005"), entry(2, 20), entry(3, 30)}, 0, false},
      {"a version rising in its last digit", {entry(1, 10, "1700000006"), entry(2, 20), entry(3, 30)}, 1, true},
      {"a version falling", {entry(1, 10, "1700000004"), entry(2, 20), entry(3, 30)}, 0, false},
      {"featured alone", {entry(1, 10, "1700000005"), entry(2, 20, "1700000000", 1), entry(3, 30)}, 1, true},
      {"a game dropped", {entry(1, 10, "1700000005"), entry(2, 20)}, 0, true},
  };
  for (const auto& c : cases) {
    s.open();
    // Counted after open(), so that a write made while opening is not taken for one caused by the
    // server list.
    int writes = s.app->listWrites();
    s.app->newGamesListFromServer(listOf(c.list));
    EXPECT_EQ(s.app->queued(), c.downloads) << c.what;
    EXPECT_EQ(s.app->listWrites() > writes, c.rewrites) << c.what;
  }
  // A dropped game stays on screen for this run; the list file already leaves it out.
  EXPECT_EQ(s.app->size(), 3u);
  EXPECT_EQ(s.listFile(), "1_10,2_20");
}

TEST(MoreGamesCache, ADamagedIconOnDiskIsDownloadedAgain) {
  Screen s;
  s.app->newGamesListFromServer(listOf({entry(1, 10)}));
  for (int f = 0; f < 40; ++f) s.app->dispatch(fry::ev::ENTER_FRAME);
  s.answerAll();
  // The file still exists but cannot be decoded. Opening has to notice that by itself: the icon is
  // queued again without a new server list.
  ASSERT_TRUE(s.app->cacheFolder().write("1/10/ico.ibm", "not a picture").ok());
  s.open();
  EXPECT_EQ(s.app->queued(), 1u);
  EXPECT_FALSE(s.app->getGameInfo(0)->icon_loaded);
}

TEST(MoreGamesCache, AScreenGoneWhileAnIconIsOnTheWayHearsNothingOfIt) {
  Screen s;
  s.app->newGamesListFromServer(listOf({entry(1, 10)}));
  for (int f = 0; f < 40 && s.downloads.empty(); ++f) s.app->dispatch(fry::ev::ENTER_FRAME);
  ASSERT_EQ(s.downloads.size(), 1u);
  EXPECT_FALSE(s.downloads[0].dropped()) << "kept while the screen is there";
  // The folder is copied out first, since the checks below need it after the model is gone.
  auto cache = s.app->cacheFolder();
  s.app.reset();
  EXPECT_TRUE(s.downloads[0].dropped());
  EXPECT_FALSE(s.downloads[0].answer(true, pngBytes()));
  EXPECT_FALSE(cache.exists("1/10/ico.ibm"));
  EXPECT_FALSE(cache.exists("1/10/info.jsn"));
}

class MoreGamesScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    loadAssets();
    KorVant::resetForTests();
  }
  void TearDown() override { KorVant::resetForTests(); }
  void fill(int n) {
    std::vector<json> games;
    for (int i = 0; i < n; ++i) games.push_back(entry(100 + i, 500 + i, "1", i % 4 == 0));
    s.app->newGamesListFromServer(listOf(games));
    s.app->show(s.driver.stage());
    ASSERT_NE(s.app->view(), nullptr);
    view = s.app->view();
  }
  // Drags the finger up by `total` in steps of `perFrame`, one frame each, then lets go and waits.
  void fling(double total, double perFrame) {
    // The finger may leave the stage: fling(900, 60) takes 15 steps from y 700 to -200. The 150
    // frames after the release let the list come to rest before positions are read.
    double y = 700;
    s.driver.press({600, y});
    s.driver.step();
    for (double moved = 0; moved < total; moved += perFrame) {
      y -= perFrame;
      s.driver.move({600, y});
      s.driver.step();
    }
    s.driver.release({600, y});
    s.driver.step(150);
  }
  // Rows are reused for different entries, so hidden ones are passed over; with no row visible the
  // result is -1e9.
  double lastRowTop() {
    double top = -1e9;
    for (const auto& r : view->rows())
      if (r->visible()) top = std::max(top, view->rowTop(*r));
    return top;
  }
  Screen s;
  MoreGamesView* view = nullptr;
};

TEST_F(MoreGamesScroll, HowFarAListMoves) {
  struct Case {
    int entries;
    double firstRowTopAfterFling;
  } cases[] = {{6, 116}, {7, 116 - 53}};
  for (const auto& c : cases) {
    s.open();
    fill(c.entries);
    fling(600, 20);
    // C is 384 with the list at its start, where the first row's top is 116. Six entries stay
    // there; with seven, the 600-unit pull moves the list just 53, to 63, because it stops at its
    // end.
    EXPECT_DOUBLE_EQ(view->C() - 384 + 116, c.firstRowTopAfterFling) << c.entries;
    s.app->hide();
  }
}

TEST_F(MoreGamesScroll, ThirtyEntriesEndWithTheLastRowAt831AndElevenRowsOnly) {
  fill(30);
  EXPECT_EQ(view->rows().size(), 11u);
  // The pulls go on past the end of the list, so the exact 831 below is its end stop and not
  // wherever a pull happened to leave off.
  for (int i = 0; i < 6; ++i) fling(900, 60);
  EXPECT_DOUBLE_EQ(lastRowTop(), 831);
  auto* last = view->rowOfIndex(29);
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(view->rowTop(*last), 831);
  EXPECT_EQ(last->child<fry::TextField>("txtTitle")->text(), "Game 529");
  // Back to the start with the up arrow: 32 units a frame.
  auto* up = view->skin().findPath("btnUp");
  ASSERT_TRUE(up && up->visible());
  double before = view->C();
  s.driver.press(fry::HeadlessDriver::centerOf(*up));
  s.driver.step();
  s.driver.step();
  // The arrow scrolls while it is held: two frames give 2 x 32 = 64. C grows towards the start of
  // the list and shrinks towards its end.
  EXPECT_DOUBLE_EQ(view->C() - before, 64);
  s.driver.step(200);
  s.driver.release(fry::HeadlessDriver::centerOf(*up));
  s.driver.step(60);
  EXPECT_DOUBLE_EQ(view->C(), 384);
  EXPECT_FALSE(up->visible());
}

TEST_F(MoreGamesScroll, AFastMoveIsAScrollAndASlowOneStillATap) {
  fill(12);
  auto* row = view->rowOfIndex(2);
  ASSERT_NE(row, nullptr);
  auto at = fry::HeadlessDriver::centerOf(*row);
  struct Case {
    double perFrame;
    bool taps;
  } cases[] = {{2, true}, {5, false}};
  // The finger moves in a single frame, so the distance per frame decides: 2 units still opens the
  // game, 5 does not. The 40 frames let the list settle before the same point is pressed again.
  for (const auto& c : cases) {
    s.clicks.clear();
    s.driver.press(at);
    s.driver.step();
    s.driver.move({at.x, at.y - c.perFrame});
    s.driver.step();
    s.driver.release({at.x, at.y - c.perFrame});
    s.driver.step(40);
    EXPECT_EQ(s.clicks.size(), c.taps ? 1u : 0u) << c.perFrame;
  }
  EXPECT_TRUE(s.app->visible());  // a tap leaves the screen open
}

TEST_F(MoreGamesScroll, AWheelNotchFlingsTheListAboutARowAndNeverPastItsTop) {
  fill(12);
  const fry::Point over{600, 400};
  const double top = view->C();
  s.driver.wheel(over, -1);
  s.driver.step(60);
  EXPECT_NEAR(top - view->C(), MoreGamesView::BTN_H, MoreGamesView::BTN_H / 4) << "one notch, about one row";
  const double afterOne = view->C();
  s.driver.wheel(over, -2);
  s.driver.step(60);
  EXPECT_GT(afterOne - view->C(), 1.5 * MoreGamesView::BTN_H) << "two notches, further";
  // Ten notches back against three forward push well past the start, yet C must stop exactly at
  // the value it began with.
  for (int i = 0; i < 10; ++i) s.driver.wheel(over, 1);
  s.driver.step(120);
  EXPECT_DOUBLE_EQ(view->C(), top);
  EXPECT_TRUE(s.clicks.empty()) << "turning the wheel opens no game";
}

TEST_F(MoreGamesScroll, TheCloseButtonHidesAndTellsOnce) {
  fill(3);
  int dismissed = 0;
  auto heard = KorVant::DISPACHER.on(KorVant::MOREAPPS_DISMISSED, [&](fry::Event&) { ++dismissed; });
  auto* close = view->skin().findPath("mcHead.btnClose");
  ASSERT_NE(close, nullptr);
  s.driver.tap(fry::HeadlessDriver::centerOf(*close));
  s.driver.step();
  EXPECT_FALSE(s.app->visible());
  EXPECT_EQ(dismissed, 1);
  // Hiding a closed screen returns false and sends no second event.
  EXPECT_FALSE(s.app->hide());
  EXPECT_EQ(dismissed, 1);
  // The dispatcher is static and the listener writes to a local counter, so it must be removed
  // before the test returns.
  KorVant::DISPACHER.offAll(KorVant::MOREAPPS_DISMISSED);
}

}  // namespace
}  // namespace frybloom::promo_test
