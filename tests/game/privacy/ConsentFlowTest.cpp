/*
 * Runs the consent controller on a headless stage against a fake web and a key-value store in a
 * temporary folder. A test seeds the store before start(), because the stored answers decide
 * during init() whether the server is asked. Answers and failures are queued and take effect at
 * the next driver.step(), so the number of frames stepped before them decides whether the watch
 * has already ended the request. Results are read from the scriptLoaded and formsClosed counters,
 * the global values, the stored entries and the requested URLs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/privacy/BuiltInScripts.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/elements/PubPopup.h"
#include "runtime/base/Device.h"
#include "tests/game/privacy/PrivacyTestBed.h"

namespace frybloom {
namespace {

using testing::LogLines;
using testing::PrivacyTestBed;

// The script request and the consent report (the viewer asks for the policy page too).
constexpr const char* SCRIPT_REQUEST = "consent.php?&application_id=";
// Matches script requests and reports alike, so a count of zero rules out both.
constexpr const char* CONSENT = "consent.php";

// The start commands clear int_agree, even one that was stored. ctrl_a belongs to the first popup
// and ctrl_s to the one opened from the menu, so finding either element tells which popup is up.
const std::string SCRIPT_WITH_FORMS =
    "btnMainConsent.scaleX:'0', onStart:' int_callback=null; int_agree=null;' "
    "popup_group:{ popup_age:{ ctrl_a:{ x:'1' } } popup_parents_flag:{ ctrl_s:{ x:'2' } } }";

// Keeps the order of entries(), which matters because the offline test compares the rows in order.
std::vector<std::string> tableOf(const CtrlEU& ctrl) {
  std::vector<std::string> out;
  for (const auto& [name, value] : ctrl.dicVal().entries()) out.push_back(name + "=" + value.text());
  return out;
}

class ConsentFlow : public ::testing::Test {
 protected:
  PrivacyTestBed bed;
};

TEST_F(ConsentFlow, FirstStartAsksTheServerForTheScript) {
  bed.start();
  ASSERT_EQ(bed.http.urlsWith(CONSENT).size(), 1u);
  // The bed's runtime version is "LNX 32,0,0"; its leading "LNX" is what arrives as os.
  EXPECT_EQ(bed.http.urlsWith(CONSENT)[0], "https://consent.test/consent.php?&application_id=com.frybloom.test&os=LNX");
  EXPECT_EQ(bed.policy().platform().platformCode(), "LNX");
}

TEST(ConsentServices, TheDesktopsRequestNamesTheAppAsTheDeviceFactsDo) {
  fry::HeadlessDriver driver;  // the services' web client posts to its queue
  // The device facts outlive this test, so the id is put back at the end. The checks in the loop
  // are EXPECTs, which do not return early and skip that step.
  const std::string kept = fry::device().applicationId;
  for (const auto& [id, named] : std::vector<std::pair<std::string, std::string>>{
           {"air.com.frybloom.donuts", "air.com.frybloom.donuts"}, {"", "none"}}) {
    fry::device().applicationId = id;
    PrivacyServices s = desktopPrivacyServices();
    EXPECT_EQ(PlatformPrivacy(s.applicationId, s.runtimeVersion).applicationId(), named) << id;
  }
  fry::device().applicationId = kept;
}

TEST(ConsentServices, ConfiguredOnceGivenAndWhileTheControllerLives) {
  PrivacyPolicy::resetForTests();
  EXPECT_FALSE(PrivacyPolicy::configured());
  testing::PrivacyTestBed bed;
  PrivacyPolicy::configure(bed.services());
  EXPECT_TRUE(PrivacyPolicy::configured());
  // configure() alone creates no controller; the INS() call below does, and configured() has to
  // hold both before and after it.
  EXPECT_FALSE(PrivacyPolicy::exists());
  PrivacyPolicy::INS();
  EXPECT_TRUE(PrivacyPolicy::configured());
  PrivacyPolicy::resetForTests();
  EXPECT_FALSE(PrivacyPolicy::configured());
}

TEST_F(ConsentFlow, InterpreterIsCentredAndScaledOnTheRoot) {
  bed.start(false);
  bed.policy().init(bed.root.get(), 1280, 600);
  CtrlEU& c = bed.ctrl();
  EXPECT_EQ(c.parent(), bed.root.get());
  // The scale follows the height: 600 / 768 = 0.78125, although the full width of 1280 is
  // available. The centre is half of each side, 640 and 300.
  EXPECT_DOUBLE_EQ(c.scaleX(), 600.0 / 768.0);
  EXPECT_EQ(c.x(), 640);
  EXPECT_EQ(c.y(), 300);
  EXPECT_DOUBLE_EQ(c.aspectStageWH, 1280.0 / 600.0);
}

TEST_F(ConsentFlow, OnlineStartWithPopupGroupShowsTheFirstPopupAndWaitsForTheUser) {
  bed.start();
  bed.http.answerLast(SCRIPT_REQUEST, SCRIPT_WITH_FORMS);
  bed.driver.step();
  EXPECT_EQ(bed.scriptLoaded, 1);
  EXPECT_EQ(bed.store().get("defaultSettingsData"), nlohmann::json(SCRIPT_WITH_FORMS));
  EXPECT_TRUE(bed.ctrl().formsShown());
  EXPECT_NE(bed.ctrl().element("ctrl_a"), nullptr);
  // 200 frames go well past the 150 that the watch allows, so a watch still running would have
  // closed the forms.
  bed.driver.step(200);
  EXPECT_EQ(bed.formsClosed, 0);  // the watch ended when the script was taken
  EXPECT_TRUE(bed.ctrl().formsShown());

  bed.ctrl().parseCmdList("int_agree=1; int_iba=0; goto=game;");
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_FALSE(bed.ctrl().formsShown());
  // The start commands set int_callback to null and the closing commands do not name it, so the 1
  // comes from the controller itself.
  EXPECT_EQ(bed.ctrl().getVal("int_callback"), GlobalValue(1));
  EXPECT_EQ(bed.store().get("level").value()["int_agree"], 1);
}

TEST_F(ConsentFlow, OfflineStartAppliesTheProtectiveFallbackTwiceAndReportsUnchecked) {
  LogLines log;
  bed.start();
  bed.http.failLast(SCRIPT_REQUEST);
  // The error is drained at the start of a frame; that frame's watch tick is the next one
  // after it, and it applies the fallback the second time.
  bed.driver.step();
  EXPECT_EQ(bed.formsClosed, 2);
  EXPECT_EQ(bed.scriptLoaded, 0);
  EXPECT_THAT(tableOf(bed.ctrl()),
              ::testing::ElementsAre("int_callback=0", "int_iba=0", "int_age=null", "str_country=null",
                                     "int_agree=null", "int_coppa=1", "int_coppa_eu=1", "int_parental_check=0"));
  // One report, without the due check, as the forms were not answered.
  ASSERT_EQ(bed.http.urlsWith("consent.php?int_").size(), 1u);
  // The query repeats the table above, row by row and in the same order, joined with "&".
  EXPECT_EQ(bed.http.urlsWith("consent.php?int_")[0],
            "https://consent.test/consent.php?int_callback=0&int_iba=0&int_age=null&str_country=null&int_agree=null"
            "&int_coppa=1&int_coppa_eu=1&int_parental_check=0");
  bed.driver.step(300);
  EXPECT_EQ(bed.formsClosed, 2);
  EXPECT_EQ(bed.policy().btnMainConsent()->scaleX(), 0);
  EXPECT_FALSE(bed.ctrl().formsShown());
  EXPECT_TRUE(log.hasPart("[PrivacyPolicy] consent script request failed"));

  // int_agree stays null: the next start asks the server again.
  std::size_t before = bed.http.urlsWith(SCRIPT_REQUEST).size();
  // restart() resets the controller and the counters and reopens the store from the same folder,
  // but keeps the fake web. The request list therefore goes on growing, and the int_iba checked
  // below has to come from the store.
  bed.restart();
  EXPECT_EQ(bed.http.urlsWith(SCRIPT_REQUEST).size(), before + 1);
  EXPECT_EQ(bed.ctrl().getVal("int_iba"), GlobalValue(0));
}

TEST_F(ConsentFlow, NoAnswerWithinTheWatchAppliesTheFallbackOnceAndLosesTheLateAnswer) {
  bed.start();
  // The limit lies between frames 150 and 151: nothing happens up to 150, and the next step
  // applies the fallback.
  bed.driver.step(150);
  EXPECT_EQ(bed.formsClosed, 0);
  bed.driver.step();
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_TRUE(bed.http.cancelledLast(SCRIPT_REQUEST));
  EXPECT_EQ(bed.ctrl().getVal("int_coppa"), GlobalValue(1));
  EXPECT_EQ(bed.http.urlsWith("consent.php?int_").size(), 0u);  // no unchecked report after a time-out
  // The fake web looks at the cancelled flag when the queued answer runs, so this one is dropped
  // before it reaches the controller.
  bed.http.answerLast(SCRIPT_REQUEST, SCRIPT_WITH_FORMS);
  bed.driver.step(10);
  EXPECT_EQ(bed.scriptLoaded, 0);
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_FALSE(bed.ctrl().formsShown());
}

// Differs from the time-out test in order alone: the answer is queued before frame 151, while the
// request is still pending, so both the script and the fallback take effect.
TEST_F(ConsentFlow, AnswerJustAfterTheLastWatchedFrameIsParsedAndTheFallbackStillFollows) {
  bed.start();
  bed.driver.step(150);
  bed.http.answerLast(SCRIPT_REQUEST, SCRIPT_WITH_FORMS);
  bed.driver.step();  // the answer is drained first, then the watch passes its limit
  EXPECT_EQ(bed.scriptLoaded, 1);
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_FALSE(bed.ctrl().formsShown());
  EXPECT_EQ(bed.store().get("defaultSettingsData"),
            nlohmann::json(bed.ctrl().defaultSettingsData));  // the fallback became the settings script
}

TEST_F(ConsentFlow, AgreedStartMakesNoRequestShowsNoFormAndScalesTheButton) {
  // int_agree 1 skips the server, int_callback 0 means no report is due, and int_btn_consent
  // becomes the scale of the button.
  bed.store().put("level", nlohmann::json{{"int_agree", 1}, {"int_btn_consent", 1}, {"int_callback", 0}});
  bed.store().put("defaultSettingsData",
                  "onStart:' int_seen=1; goto=game;' popup_group:{ popup_parents_flag:{ ctrl_s:{ x:'2' } } }");
  bed.start();
  EXPECT_EQ(bed.http.urlsWith(CONSENT).size(), 0u);
  EXPECT_FALSE(bed.ctrl().formsShown());
  EXPECT_EQ(bed.ctrl().getVal("int_seen"), GlobalValue(1));
  EXPECT_EQ(bed.formsClosed, 1);  // the settings script's own goto=game
  EXPECT_EQ(bed.policy().btnMainConsent()->scaleX(), 1);
  EXPECT_EQ(bed.http.urlsWith(CONSENT).size(), 0u);  // its report was not due
}

// A stored 0.5 is neither kept nor rounded up to 1, so the button ends up at scale 0.
TEST_F(ConsentFlow, StoredHalfScaleReadsBackAsZero) {
  bed.store().put("level", nlohmann::json{{"int_agree", 1}, {"int_btn_consent", 0.5}});
  bed.start();
  EXPECT_EQ(bed.policy().btnMainConsent()->scaleX(), 0);
}

// Only the answers are stored, with no settings script. int_agree still being 1 tells this start
// from the protective fallback, which leaves it null.
TEST_F(ConsentFlow, AgreedStartWithoutStoredScriptKeepsTheAnswersAndClosesTheForms) {
  bed.store().put("level", nlohmann::json{{"int_agree", 1}, {"int_iba", 0}, {"int_coppa", 1}, {"int_btn_consent", 1}});
  bed.start();
  EXPECT_EQ(bed.ctrl().getVal("int_iba"), GlobalValue(0));
  EXPECT_EQ(bed.ctrl().getVal("int_coppa"), GlobalValue(1));
  EXPECT_EQ(bed.ctrl().getVal("int_agree"), GlobalValue(1));
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_EQ(bed.http.urlsWith(CONSENT).size(), 0u);
}

// A stored 2 is neither null nor 1. The server is asked as on a first start, and the popup appears
// once its script has run.
TEST_F(ConsentFlow, OtherAgreeValueAsksTheServerButShowsNoForms) {
  bed.store().put("level", nlohmann::json{{"int_agree", 2}});
  bed.start();
  ASSERT_EQ(bed.http.urlsWith(CONSENT).size(), 1u);
  bed.http.answerLast(SCRIPT_REQUEST, SCRIPT_WITH_FORMS);
  bed.driver.step();
  // int_agree was set when the script came, so it does not become the settings script; its
  // start commands set int_agree back to null, so its first popup is shown.
  EXPECT_EQ(bed.scriptLoaded, 1);
  EXPECT_TRUE(bed.ctrl().formsShown());
  EXPECT_EQ(bed.ctrl().defaultSettingsData, std::string(BUILT_IN_SETTINGS_SCRIPT));
}

TEST_F(ConsentFlow, SettingsButtonOpensTheParentsPopupAndClosingReportsCompletion) {
  bed.start();
  bed.http.answerLast(SCRIPT_REQUEST, SCRIPT_WITH_FORMS);
  bed.driver.step();
  bed.ctrl().parseCmdList("int_agree=1; goto=game;");
  ASSERT_EQ(bed.formsClosed, 1);
  bed.ctrl().openFromMenu();
  EXPECT_EQ(bed.ctrl().getVal("int_from_menu"), GlobalValue(1));
  EXPECT_NE(bed.ctrl().element("ctrl_s"), nullptr);
  bed.ctrl().parseCmdList("goto=game;");
  EXPECT_EQ(bed.formsClosed, 2);
  // The bed's close handler only counts, so the test sends the report itself. int_from_menu is set
  // by then but must stay out of the query.
  bed.policy().makeCallbackToServer();
  auto reports = bed.http.urlsWith("consent.php?int_");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], ::testing::Not(::testing::HasSubstr("int_from_menu")));
}

TEST_F(ConsentFlow, ScriptThatNeitherShowsNorClosesFormsFallsBackInsteadOfWaitingForEver) {
  LogLines log;
  bed.start();
  // Two of the three opened braces are never closed, so no popup can be read from the group, and
  // the start commands hold no goto=game.
  bed.http.answerLast(SCRIPT_REQUEST, "onStart:'int_x=1;' popup_group:{ p1:{ ctrl_a:{ x:'1' }");
  bed.driver.step();
  EXPECT_EQ(bed.scriptLoaded, 1);
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_EQ(bed.ctrl().getVal("int_coppa"), GlobalValue(1));
  EXPECT_TRUE(log.hasPart("showed no form and did not close the forms"));
  // A script that closes the forms itself, or shows one, is left alone.
  bed.restart();
  // Drops the first run's message, which would otherwise satisfy the search at the end. restart()
  // has set formsClosed to 0, so the 1 below is the script's own goto=game.
  log.lines.clear();
  bed.http.answerLast(SCRIPT_REQUEST, "onStart:'int_x=2; goto=game;'");
  bed.driver.step();
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_EQ(bed.ctrl().getVal("int_x"), GlobalValue(2));
  EXPECT_FALSE(log.hasPart("showed no form"));
}

// Before init() reads give null, and neither a write nor a report leads to a request or a button.
// Afterwards the string "0" reads back equal to the number 0.
TEST_F(ConsentFlow, GlobalValuesThroughTheControllerAndBeforeInit) {
  PrivacyPolicy& p = bed.start(false);
  EXPECT_TRUE(p.getGlobalValue("int_agree").isNull());
  p.setGlobalValue("int_iba", 1);
  p.makeCallbackToServer(false);
  EXPECT_EQ(p.btnMainConsent(), nullptr);
  EXPECT_EQ(bed.http.urlsWith(CONSENT).size(), 0u);
  p.init(bed.root.get(), 1280, 768);
  p.setGlobalValue("int_iba", "0");
  EXPECT_EQ(p.getGlobalValue("int_iba"), GlobalValue(0));
}

TEST_F(ConsentFlow, AlwaysAskSwitchIgnoresTheStore) {
  bed.store().put("level", nlohmann::json{{"int_agree", 1}});
  PrivacyPolicy& p = bed.start(false);
  // Has to be set between start(false) and init(), since init() makes the request. Without the
  // switch, the stored int_agree of 1 would prevent it.
  p.DEBUG_POPUP_ALWAYS_ASK_AGE = 1;
  p.init(bed.root.get(), 1280, 768);
  EXPECT_EQ(bed.http.urlsWith(CONSENT).size(), 1u);
}

TEST_F(ConsentFlow, TraceSwitchLogsTheValuesAtEveryForm) {
  LogLines log;
  PrivacyPolicy& p = bed.start(false);
  p.DEBUG_TRACE_ALLPARM_EVERYFORM = 1;
  p.init(bed.root.get(), 1280, 768);
  bed.http.answerLast(SCRIPT_REQUEST, SCRIPT_WITH_FORMS);
  bed.driver.step();
  // has() compares whole lines, so the leading tab is part of what is expected.
  EXPECT_TRUE(log.has("\tform popup_age:"));
  EXPECT_TRUE(log.has("\tint_agree = null"));
}

// The server's answer still triggers the parsing, but its text is replaced: int_debug is set and
// int_server stays null.
TEST_F(ConsentFlow, DebugScriptReplacesTheAnswer) {
  PrivacyPolicy& p = bed.start(false);
  p.DEBUG_POPUPS_DATA = "onStart:'int_debug=1;'";
  p.init(bed.root.get(), 1280, 768);
  bed.http.answerLast(SCRIPT_REQUEST, "onStart:'int_server=1;'");
  bed.driver.step();
  EXPECT_EQ(bed.ctrl().getVal("int_debug"), GlobalValue(1));
  EXPECT_TRUE(bed.ctrl().getVal("int_server").isNull());
}

}  // namespace
}  // namespace frybloom
