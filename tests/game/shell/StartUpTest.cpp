/*
 * Follows start-up from the first frame to the start page: the advertiser identifier answers,
 * consent completes, the loading bar fills and a gate lets the root on to frame 2. Consent is
 * either the in-memory double, whose forms a test can close itself, or the real controller reading
 * a stored answer. Stored answers and installed ports have to be in place before start(), which
 * already asks for the identifier. The clock is stepped by the driver, so frame counts turn into
 * exact times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShellTestBed.h"
#include "game/privacy/CtrlEU.h"
#include "game/shell/ShellText.h"
#include "game/ports/Ports.h"
#include "platform/extensions/DesktopAppRater.h"
#include "platform/extensions/FixedAdvertiserId.h"

namespace frybloom::shell_test {
namespace {

// Start-up with the consent forms stood in for by the test.
class StartUp : public ShellTest {
 protected:
  StartUp() : ShellTest(Consent::Double) {}
};
// Start-up on the real consent controller.
class StartUpOnRealConsent : public ShellTest {};

// 30 frames a second: the identifier comes inside the first frame script, consent one frame later,
// the bar fills in 60 frames, the gate checks 1000 ms after it is full.
TEST_F(StartUp, ConsentAlreadyGivenReachesTheStartPageAfterBarAndGate) {
  consentGiven();
  start();
  ASSERT_TRUE(BootUp::exists());
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_TRUE(root->preloaderActive);
  EXPECT_TRUE(rootChild("consentLoadingMc")->visible());
  EXPECT_FALSE(rootChild("loadbar")->visible());
  EXPECT_FALSE(BootUp::instance().isInit());

  driver.step();  // the frame after the identifier: consent is complete at once
  EXPECT_TRUE(BootUp::instance().isInit());
  EXPECT_FALSE(rootChild("consentLoadingMc")->visible());
  EXPECT_TRUE(rootChild("loadbar")->visible());
  EXPECT_TRUE(rootChild("Loader_txt")->visible());
  EXPECT_TRUE(rootChild("loading_txt")->visible());
  EXPECT_EQ(consent->inits, 1);
  EXPECT_DOUBLE_EQ(consent->popupSize, 1.19);
  EXPECT_FALSE(consent->showEUbar);
  EXPECT_EQ(consent->reports, 1);

  driver.step(30);  // half the bar
  EXPECT_DOUBLE_EQ(root->percentage, 0.5);
  EXPECT_DOUBLE_EQ(root->findPath("loadbar.bar")->scaleX(), 0.5);
  EXPECT_EQ(ShellText::text(rootChild("Loader_txt")), "50%");
  EXPECT_TRUE(KorVant::started());
  EXPECT_EQ(KorVant::startCount(), 1);

  driver.step(30);  // full at 2000 ms of filling
  EXPECT_EQ(ShellText::text(rootChild("Loader_txt")), "100%");
  EXPECT_EQ(root->currentFrame(), 1);
  double full = nowMs();

  int frames = stepUntilFrame(2);
  EXPECT_EQ(frames, 30);  // the gate's first check, 1000 ms later
  EXPECT_NEAR(nowMs() - full, 1000, 1e-6);
  // One frame for consent and 60 for the bar make 61 frames, about 2033 ms; the gate's 1000 ms
  // bring the arrival to about 3033 ms.
  EXPECT_NEAR(nowMs(), 61 * 1000.0 / 30 + 1000, 1e-6);
  EXPECT_EQ(root->currentLabel(), "start");
  EXPECT_FALSE(root->preloaderActive);
  EXPECT_EQ(KorVant::startCount(), 1);
  EXPECT_EQ(KorVant::gameKey(), Settings::instance().korvantGameKey());
}

TEST_F(StartUp, FirstStartWaitsForTheFormsAndFillsTheBarAfterThem) {
  consent->formsWaitForPlayer = true;
  start();
  driver.step();
  EXPECT_EQ(consent->inits, 1);
  EXPECT_FALSE(rootChild("consentLoadingMc")->visible());  // the popup data arrived
  EXPECT_FALSE(rootChild("loadbar")->visible());
  // A full boot from here would take 90 frames, so 100 without progress show that the bar waits
  // for the forms.
  driver.step(100);
  EXPECT_FALSE(BootUp::instance().isInit());
  EXPECT_EQ(root->frameLoaded, 0);
  EXPECT_EQ(root->currentFrame(), 1);

  consent->values["int_agree"] = 1;
  consent->values["int_iba"] = 1;
  consent->closeForms();
  EXPECT_TRUE(BootUp::instance().isInit());
  EXPECT_TRUE(BootUp::instance().isIBA());
  EXPECT_TRUE(rootChild("loadbar")->visible());
  double closed = nowMs();
  EXPECT_EQ(stepUntilFrame(2), 90);  // 60 frames of bar, then 1000 ms
  EXPECT_NEAR(nowMs() - closed, 3000, 1e-6);
}

TEST_F(StartUp, LaterConsentCompletionsDispatchAgainButLeaveTheBootArt) {
  std::vector<fry::Handle> keep;
  consentGiven(0);
  start();
  int acquired = 0;
  // Attached after start() has created BootUp but before the step that completes consent, so the
  // first dispatch is counted too.
  keep.push_back(BootUp::instance().on(BootUp::CONSENT_ACQUIRE, [&](fry::Event&) { ++acquired; }));
  driver.step();
  EXPECT_EQ(acquired, 1);
  EXPECT_FALSE(BootUp::instance().isIBA());
  // Turns the boot art to the opposite of what the first completion left, so a second touch by it
  // would show.
  rootChild("loadbar")->setVisible(false);
  rootChild("consentLoadingMc")->setVisible(true);
  consent->values["int_iba"] = 1;
  consent->closeForms();  // the player reopened the settings and closed them
  EXPECT_EQ(acquired, 2);
  EXPECT_TRUE(BootUp::instance().isIBA());
  EXPECT_FALSE(rootChild("loadbar")->visible());
  EXPECT_TRUE(rootChild("consentLoadingMc")->visible());
  EXPECT_EQ(consent->reports, 2);
}

// One stored answer and one tracking limit, with the outcome expected. A null in stored leaves
// int_iba unset; a null in expectStored means it still reads back as null afterwards.
struct IbaCase {
  const char* name;
  nlohmann::json stored;
  bool limitAdTracking;
  bool expectIba;
  nlohmann::json expectStored;
};

class IbaAnswer : public ShellTest, public ::testing::WithParamInterface<IbaCase> {
 protected:
  IbaAnswer() : ShellTest(Consent::Double) {}
};

TEST_P(IbaAnswer, IsFixedAtConsentCompletion) {
  const IbaCase& c = GetParam();
  auto id = std::make_shared<fry::ext::FixedAdvertiserId>("38400000-8cf0-11bd-b23e-10b96e40000d", c.limitAdTracking);
  // Has to be installed before start(), which requests the identifier; this one holds its answer
  // back until answer() is called.
  frybloom::ports::installed().advertiserId = id;
  consent->values["int_agree"] = 1;
  if (!c.stored.is_null()) consent->values["int_iba"] = c.stored;
  start();
  EXPECT_TRUE(id->requested());
  driver.step(5);
  EXPECT_FALSE(BootUp::instance().isInit());  // start-up waits for the identifier
  EXPECT_EQ(consent->inits, 0);
  id->answer();
  driver.step();
  ASSERT_TRUE(BootUp::instance().isInit());
  EXPECT_EQ(BootUp::instance().isIBA(), c.expectIba);
  // A tracking limit writes 0 over the stored answer, even where none was stored; without it the
  // value stays, so 2 is kept though it does not count as consent.
  EXPECT_EQ(consent->getGlobalValue("int_iba"), c.expectStored);
  EXPECT_EQ(BootUp::instance().trackingEnabled(), c.limitAdTracking);
  ASSERT_TRUE(BootUp::instance().advertiserId().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IbaAnswer,
    ::testing::Values(IbaCase{"allowed", 1, false, true, 1}, IbaCase{"refused", 0, false, false, 0},
                      IbaCase{"missing", nullptr, false, false, nullptr},
                      IbaCase{"limitTrackingOverridesAllowed", 1, true, false, 0},
                      IbaCase{"limitTrackingWithNothingStored", nullptr, true, false, 0},
                      IbaCase{"otherValue", 2, false, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpOnRealConsent, UnavailableIdentifierAnswersInsideInit) {
  bool heard = false;
  auto listening = AdId::addEventListener(AdId::IDFA_RECEIVED, [&](fry::Event&) {
    heard = true;
    EXPECT_FALSE(AdId::instance().id().has_value());  // the instance is reachable already
    EXPECT_FALSE(AdId::instance().trackingEnabled());
  });
  // The listener goes on first because the answer is dispatched before init() returns, and a later
  // listener would miss it.
  AdId::init();
  EXPECT_TRUE(heard);
}

TEST_F(StartUpOnRealConsent, GuardedSingletonsRefuseMisuse) {
  // FAIL() is reached only if the call does not throw, and it ends the test there.
  try {
    BootUp::instance();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Call init method first");
  }
  try {
    auto b = fry::make<BootUp>();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Instantiate with init() first");
  }
  try {
    AdId::instance();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Call init method first");
  }
  EXPECT_THROW(AdId(), std::logic_error);
  auto a = BootUp::init();
  // A second init() hands back the existing object instead of failing or building another.
  EXPECT_EQ(a, BootUp::init());
}

// Stored answers, null meaning the key is absent, beside what BootUp reads from them. An absent
// COPPA answer counts as true and an absent rating as empty text; among the stored ones 0 and the
// text "0" give false, while 1 and 2 give true.
struct CoppaCase {
  nlohmann::json coppa, coppaEu, rating;
  bool isCoppa, isCoppaEU;
  std::string contentRating;
};

TEST_F(StartUp, CoppaAndContentRatingReadTheStoredAnswers) {
  const CoppaCase cases[] = {
      {nullptr, nullptr, nullptr, true, true, ""},
      {0, 0, "G", false, false, "G"},
      {1, 0, "", true, false, ""},
      {0, 1, "PG", false, true, "PG"},
      {"0", 2, "T", false, true, "T"},
  };
  // One instance serves all the cases, so each answer must be read afresh from the consent values
  // and not remembered.
  BootUp::init();
  for (const auto& c : cases) {
    // Starts from an empty object so that an answer from the case before cannot stand in for an
    // absent one.
    consent->values = nlohmann::json::object();
    if (!c.coppa.is_null()) consent->values["int_coppa"] = c.coppa;
    if (!c.coppaEu.is_null()) consent->values["int_coppa_eu"] = c.coppaEu;
    if (!c.rating.is_null()) consent->values["str_content_rating"] = c.rating;
    EXPECT_EQ(BootUp::instance().isCoppa(), c.isCoppa) << c.coppa;
    EXPECT_EQ(BootUp::instance().isCoppaEU(), c.isCoppaEU) << c.coppaEu;
    EXPECT_EQ(BootUp::instance().getContentRating(), c.contentRating);
  }
}

TEST_F(StartUpOnRealConsent, GateWaitsWhileTheAppIsInTheBackground) {
  consentGiven();
  start();
  driver.step(61);  // bar full
  ASSERT_EQ(ShellText::text(rootChild("Loader_txt")), "100%");
  driver.deactivate();
  driver.step();
  EXPECT_TRUE(root->leaveui->backgroundMode);
  EXPECT_FALSE(root->leaveui->resumeOn);  // the preloader is running: no resume panel
  driver.stepMs(5000);
  EXPECT_EQ(root->currentFrame(), 1);
  driver.activate();
  driver.step();
  double back = nowMs();
  int frames = stepUntilFrame(2);
  ASSERT_GT(frames, 0);
  // Two single steps and 5000 ms put the return 152 frames, about 5067 ms, after the full bar, so
  // the check at 6000 ms comes 28 frames later.
  EXPECT_LE(nowMs() - back, 1000 + 1e-6);
  // Checks run on the 1000-ms grid that started when the bar was full.
  double checks = (nowMs() - 61 * 1000.0 / 30) / 1000;
  EXPECT_NEAR(checks, std::round(checks), 1e-6);
}

TEST_F(StartUpOnRealConsent, GateWaitsWhileTheResumePanelIsUp) {
  consentGiven();
  start();
  driver.step(61);
  // Opened directly, with the app still in the foreground, so the panel alone has to hold the
  // gate.
  root->leaveui->openResume();
  driver.stepMs(4000);
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_TRUE(root->preloaderActive);
  driver.tap(fry::HeadlessDriver::centerOf(*root->leaveui->resumePanel()));
  EXPECT_FALSE(root->leaveui->resumeOn);
  ASSERT_GT(stepUntilFrame(2), 0);
  EXPECT_FALSE(root->preloaderActive);
}

TEST_F(StartUpOnRealConsent, ServicesAreCreatedOnceAndAdvertsAreOffOnTheDesktop) {
  bootToStart();
  ASSERT_TRUE(root->adMob);
  EXPECT_FALSE(root->adMob->isSupported());
  EXPECT_TRUE(logged("[AdMob] AdMob is not supported on this platform."));
  EXPECT_FALSE(root->rateBox);
  ASSERT_TRUE(root->chartboostCl);
  EXPECT_FALSE(root->chartboostCl->started());  // neither Android nor iOS
  EXPECT_FALSE(root->chartBoost);
  ASSERT_TRUE(root->leaveui);
  EXPECT_EQ(root->ID, 1);
  EXPECT_EQ(driver.stage().scaleMode(), fry::Stage::ScaleMode::ExactFit);
  EXPECT_EQ(BootUp::instance().parent(), root.get());
}

TEST_F(StartUpOnRealConsent, SimulatedAdsStartBothNetworksAndTheRatingCheckRunsOnEveryArrival) {
  bootToStart(true);
  ASSERT_TRUE(root->adMob->isSupported());
  EXPECT_TRUE(root->adMob->initialised());
  EXPECT_EQ(root->adMob->interstitialUnitId(), Settings::instance().adUnitAndroidInterstitial());
  ASSERT_TRUE(root->rateBox);
  EXPECT_TRUE(root->chartboostCl->started());
  // The network reports ready some time after it starts, so the flag needs these steps to turn
  // true.
  driver.stepMs(400);
  EXPECT_TRUE(root->chartBoost);  // "INIT_READY" came
  auto* rater = dynamic_cast<fry::ext::DesktopAppRater*>(frybloom::ports::installed().appRater.get());
  ASSERT_TRUE(rater);
  EXPECT_EQ(rater->events(), 1);
  EXPECT_EQ(rater->texts().title, "RATE US");
  // Leaves the start page and comes back, since a second arrival is what raises the rater's count
  // from 1 to 2.
  root->gotoAndStop("show");
  root->gotoAndStop("start");
  EXPECT_EQ(rater->events(), 2);
}

// What the consent settings' popup runs when a parent answers there.
TEST_F(StartUpOnRealConsent, RefusingInterestBasedAdvertsLaterStopsTheSecondNetworkForTheRun) {
  bootToStart(true);
  driver.stepMs(400);
  ASSERT_TRUE(root->chartBoost);
  CtrlEU& forms = *PrivacyPolicy::INS().ctrl();
  forms.parseCmdList("int_iba=1; goto=game;");  // allowed again: nothing changes
  EXPECT_TRUE(root->chartBoost);
  // The refusal takes effect within this call: the running network is stopped and its instance
  // gone with no frame stepped in between.
  forms.parseCmdList("int_iba=0; goto=game;");
  EXPECT_FALSE(BootUp::instance().isIBA());
  EXPECT_TRUE(root->chartboostCl->stopped());
  EXPECT_FALSE(root->chartBoost);
  EXPECT_FALSE(root->chartboostCl->getChartboostInstance());
  forms.parseCmdList("int_iba=1; goto=game;");
  // The same wait was enough for the first start, so the network staying absent is not a matter of
  // time.
  driver.stepMs(400);
  EXPECT_TRUE(BootUp::instance().isIBA());
  EXPECT_FALSE(root->chartBoost) << "started again in the same run";
  EXPECT_FALSE(root->chartboostCl->getChartboostInstance());
}

TEST_F(StartUpOnRealConsent, RefusedInterestBasedAdvertsNeverStartTheSecondNetwork) {
  // bootToStart is not used because it would store int_iba as 1; here the refusal is in place
  // before start-up.
  consentGiven(0);
  start(true);
  ASSERT_GT(stepUntilFrame(2), 0);
  // Adverts are simulated, so the platform would allow the network and the refusal alone keeps it
  // off; AdMob starts regardless.
  EXPECT_FALSE(root->chartboostCl->started());
  EXPECT_TRUE(root->adMob->initialised());
}

}  // namespace
}  // namespace frybloom::shell_test
