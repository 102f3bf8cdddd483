/*
 * Checks the start page's layout and the way from the play tap to the recipe choice. Without
 * adverts the tap asks for "choise" at once; with them the page stops the sound, raises the
 * preloader and goes on at the first advert outcome. Tests that need adverts call withAdverts()
 * before showing the page, so the controller is in place when the tap comes. The fixture records
 * music calls, label requests and destroyed banners, and the tests compare these in order.
 */
#include "game/shell/BootUp.h"
#include "game/shell/ConsentBridge.h"
#include "game/start/UIStartPage.h"
#include "game/ports/Ports.h"
#include "platform/extensions/SimulatedAdverts.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

class StartPage : public SceneTest {
 protected:
  // The bridge and the boot state are reached without the fixture, so they are reset here to keep
  // one test's setup out of the next. The root is checked first because it may be null.
  ~StartPage() override {
    if (root) root->adMob.reset();
    BootUp::resetForTests();
    setConsentBridge(nullptr);
  }
  // A device with adverts whose consent forms stay open: without consent the controller has no
  // interstitial and fails at once, unless `holdOutcome` keeps it from answering, so the test answers.
  void withAdverts(bool holdOutcome) {
    auto consent = std::make_shared<MemoryConsent>();
    consent->formsWaitForPlayer = true;
    setConsentBridge(consent);
    frybloom::ports::installed().adverts = std::make_shared<fry::ext::SimulatedAdverts>(fry::ext::SimulatedAdSettings{});
    root->adMob = AdMobAsV3::create(driver.stage());
    root->adMob->showAds = !holdOutcome;
    // The handle is a member so that counting goes on after this method returns.
    bannerDestroyed = root->adMob->on(AdMobAsV3::DESTROY_BANNER, [this](fry::Event&) { ++bannersDestroyed; });
  }
  // Sends the outcome from the controller itself, as if the advert had just ended that way.
  void advertOutcome(const char* type) {
    fry::Event e(type);
    root->adMob->dispatch(e);
  }
  void tapPlay() { tapOn("play_mc"); }
  int bannersDestroyed = 0;
  fry::Handle bannerDestroyed;
};

TEST_F(StartPage, TitleAndPlayButtonStandFullyOnScreen) {
  show("start");
  driver.step();
  ASSERT_EQ(scene().symbolName(), "UIStartPage");
  for (const char* p : {"play_mc", "logo_mc"}) EXPECT_TRUE(fullyOnStage(box(p))) << p;
  EXPECT_FALSE(part("play_mc.label_mc.txt").mouseEnabled()) << "taps on the label reach the button";
  EXPECT_TRUE(part("play_mc").buttonMode());
  snap("start-00-title");
}

// A sparkle half under a button looks cut off; it twinkles beside the title, clear of every button.
TEST_F(StartPage, TheTitleSparklesTwinkleClearOfTheButtons) {
  show("start");
  driver.step();
  auto& logo = clip("logo_mc");
  // The music button is a child of the root and not of the page, so it is looked up there.
  const fry::Node* buttons[] = {&part("privacy_mc"), &part("play_mc"), root->getChildByName("music_mc")};
  // Frames count from 1, and every one is checked because the sparkles change along the timeline.
  for (int f = 1; f <= logo.totalFrames(); ++f) {
    logo.gotoAndStop(f);
    for (const char* s : {"logo_mc.s1", "logo_mc.s2"}) {
      fry::Rect sparkle = box(s);
      // An empty box would intersect nothing, and the check below would pass without testing
      // anything.
      ASSERT_FALSE(sparkle.empty()) << s;
      for (const fry::Node* b : buttons) {
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(sparkle.intersects(b->getBounds(nullptr))) << s << " over " << b->name() << " on frame " << f;
      }
    }
  }
}

TEST_F(StartPage, WithoutAdvertsThePlayTapGoesStraightToTheChoiceAndLeavesTheSoundAlone) {
  show("start");
  tapPlay();
  EXPECT_EQ(requested, std::vector<std::string>{"choise"});
  EXPECT_TRUE(music.empty());
  EXPECT_FALSE(root->preloaderActive);
  runMs(2000);
  EXPECT_EQ(scene().symbolName(), "元件40_270");
}

TEST_F(StartPage, AFailedAdvertRestoresSoundAndGoesOn) {
  withAdverts(false);
  show("start");
  tapPlay();
  EXPECT_EQ(bannersDestroyed, 1);
  // The sound is stopped before the advert is tried and started once after it fails, all within
  // the tap.
  EXPECT_EQ(music, (std::vector<std::string>{"stop", "stopAll", "play"}));
  EXPECT_FALSE(root->preloaderActive);
  EXPECT_EQ(requested, std::vector<std::string>{"choise"});
}

TEST_F(StartPage, TheChoiceWaitsForTheAdvertToBeClosedAndHearsOnlyTheFirstOutcome) {
  withAdverts(true);
  show("start");
  tapPlay();
  auto& page = sceneAs<UIStartPage>();
  EXPECT_TRUE(page.waitingForAdvert());
  EXPECT_TRUE(root->preloaderActive);
  EXPECT_EQ(music, (std::vector<std::string>{"stop", "stopAll"}));
  tapPlay();
  EXPECT_EQ(bannersDestroyed, 1) << "a second tap while waiting asks for nothing more";
  // No timer may carry the page on: after 3 s without an outcome nothing has been requested.
  runMs(3000);
  EXPECT_TRUE(requested.empty());

  advertOutcome(AdMobAsV3::SCREEN_DISMISSED);
  EXPECT_FALSE(root->preloaderActive);
  EXPECT_EQ(music, (std::vector<std::string>{"stop", "stopAll", "play"}));
  EXPECT_EQ(requested, std::vector<std::string>{"choise"});
  // A late second outcome must not ask for the choice again or restart the music, so both lists
  // keep their length.
  advertOutcome(AdMobAsV3::FAILED_LOAD);
  EXPECT_EQ(requested.size(), 1u);
  EXPECT_EQ(music.size(), 3u);
}

// The show page's replay leads here again: the page is built anew and takes the play tap again.
TEST_F(StartPage, ARebuiltStartPageTakesThePlayTapAgain) {
  show("start");
  tapPlay();
  runMs(1200);
  show("show");
  show("start");
  tapPlay();
  // One request from each build of the page: having taken a tap before does not carry over to the
  // new one.
  EXPECT_EQ(requested, (std::vector<std::string>{"choise", "choise"}));
}

}  // namespace
}  // namespace frybloom::scene_test
