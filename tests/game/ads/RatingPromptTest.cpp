#include <gtest/gtest.h>

#include "../shell/ShellTestBed.h"
#include "platform/extensions/DesktopAppRater.h"
#include "platform/extensions/DesktopRatingDialog.h"

namespace frybloom::shell_test {
namespace {

using fry::ext::DesktopAppRater;
using Outcome = ports::AppRaterExtension::Outcome;

// The rating prompt on the start page, run after run, with the desktop rater's counters kept in a store
// that outlives each run.
class RatingPrompt : public ShellTest {
 protected:
  RatingPrompt() : ShellTest(Consent::Double) {}

  // A new run of the app: fresh process state, the rater reading the kept counters.
  void newRun() {
    root.reset();
    resetProcessState();
    setConsentBridge(consent);
    DesktopAppRater::CounterStore store{[this] { return kept; }, [this](const nlohmann::json& j) { kept = j; }};
    rater = std::make_shared<DesktopAppRater>(store, [this](const std::string& url, std::function<void(bool)> done) {
      opened.push_back(url);
      done(true);
    });
    ports::installed().appRater = rater;
    fry::device().applicationId = "com.frybloom.test";
  }
  // Up to the start page; the app goes to the background and back `trips` times on the way.
  void bootWithTrips(int trips) {
    consentGiven();
    start(true);
    for (int i = 0; i < trips; ++i) {
      driver.deactivate();
      driver.step();
      driver.activate();
      driver.step();
    }
    ASSERT_GT(stepUntilFrame(2), 0);
    driver.step(4);
  }
  fry::ext::DesktopRatingDialog* dialog() {
    return dynamic_cast<fry::ext::DesktopRatingDialog*>(driver.stage().getChildByName("ratingDialog"));
  }

  nlohmann::json kept;
  std::shared_ptr<DesktopAppRater> rater;
  std::vector<std::string> opened;
};

TEST_F(RatingPrompt, TheSecondLaunchWithAnEventBehindItAsksAndNotNowStartsTheCountsAgain) {
  newRun();
  bootWithTrips(1);
  EXPECT_FALSE(dialog());  // one launch: not yet
  EXPECT_EQ(rater->launches(), 1);
  EXPECT_EQ(rater->events(), 1);  // the visit counts after the check

  newRun();
  EXPECT_EQ(rater->launches(), 1);  // kept across the runs
  bootWithTrips(1);
  ASSERT_TRUE(dialog());
  EXPECT_TRUE(logged("[RateBox] dialog displayed"));
  EXPECT_EQ(rater->events(), 1);
  driver.tap(fry::HeadlessDriver::centerOf(*dialog()->laterButton()));
  EXPECT_FALSE(dialog());
  EXPECT_TRUE(logged("[RateBox] later"));
  EXPECT_TRUE(opened.empty());

  // Back on the start page from the show page: counted, not asked (one launch since "Not Now").
  driver.deactivate();
  driver.step();
  driver.activate();
  driver.step();
  root->gotoAndStop("show");
  root->gotoAndStop("start");
  driver.step(2);
  EXPECT_FALSE(dialog());
  EXPECT_EQ(rater->events(), 2);
}

TEST_F(RatingPrompt, RateOpensTheStorePageAndTheGameNeverAsksAgain) {
  struct Case {
    const char* button;
    Outcome outcome;
    std::vector<std::string> opened;
  } cases[] = {{"rate_btn", Outcome::Rated, {"market://details?id=com.frybloom.test"}},
               {"never_btn", Outcome::Declined, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    kept = {{"launches", 5}, {"events", 3}};
    opened.clear();
    newRun();
    bootWithTrips(0);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(static_cast<fry::ext::DesktopRatingDialog*>(dialog())->getChildByName(c.button) != nullptr, true);
    driver.tap(fry::HeadlessDriver::centerOf(*dialog()->getChildByName(c.button)));
    EXPECT_FALSE(dialog());
    EXPECT_EQ(opened, c.opened);
    newRun();
    bootWithTrips(3);
    EXPECT_FALSE(dialog()) << "asked again after the answer";
    EXPECT_FALSE(rater->conditionsMet());
  }
}

TEST_F(RatingPrompt, TheDialogShowsTheGamesTextsToAParent) {
  kept = {{"launches", 2}, {"events", 1}};
  newRun();
  bootWithTrips(0);
  ASSERT_TRUE(dialog());
  EXPECT_EQ(rater->texts().title, "RATE US");
  EXPECT_EQ(rater->texts().message, "Rate and/or Comment this game if you like it!");
  EXPECT_EQ(rater->texts().rateLabel, "Rate Now");
  EXPECT_EQ(rater->texts().laterLabel, "Not Now");
  EXPECT_EQ(rater->texts().neverLabel, "Don't ask again");
  driver.render();
  ASSERT_TRUE(driver.snapshot(::testing::TempDir() + "rating-dialog.png"));
}

}  // namespace
}  // namespace frybloom::shell_test
