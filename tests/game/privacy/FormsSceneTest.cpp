// The shipped consent forms played with the test finger, from the first start to the game and
// back through the settings button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/privacy/BtnConfig.h"
#include "game/privacy/PrivacySymbols.h"
#include "game/privacy/elements/AgePicker.h"
#include "game/privacy/elements/PubParentsTask.h"
#include "game/privacy/elements/PubButton.h"
#include "game/privacy/elements/PubText.h"
#include "tests/game/privacy/ElementTestBed.h"
#include "tests/game/privacy/PrivacyTestBed.h"

namespace frybloom {
namespace {

// Reads the script from the content folder, found relative to the fixtures, so these tests break
// when the real forms change. A file that cannot be opened gives an empty string, and the failure
// then appears in the tests' first checks.
std::string shippedScript() {
  std::ifstream in(std::filesystem::path(FRY_TEST_FIXTURES) / ".." / ".." / "content" / "consent" / "script.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test starts with the age form of the shipped script on show, as on a first launch, and
// moves on through taps.
class Forms : public ::testing::Test {
 protected:
  // The order matters. Artwork, symbols and seed must be in place before the start builds anything
  // from them. The start must have sent its script request before answerLast looks for it, as
  // answerLast does nothing without a match. The answer is only queued, so a frame has to pass
  // before the forms appear.
  Forms() {
    testing::loadGameAssets();
    registerPrivacySymbols();
    PubParentsTask::seed(11);
    bed.start();
    bed.http.answerLast("application_id", shippedScript());
    bed.driver.step();
  }

  fry::Node* el(const char* handle) { return bed.ctrl().element(handle); }
  bool showing(const char* handle) { return el(handle) != nullptr; }
  // The ASSERT leaves this helper, not the calling test, so a test goes on after a failed tap; the
  // later checks in it may then fail too.
  void tapNode(const fry::Node* n) {
    ASSERT_NE(n, nullptr);
    bed.driver.tap(fry::HeadlessDriver::centerOf(*n));
    bed.driver.step();  // per-frame watchers of the popup run
  }
  void tap(const char* handle) { tapNode(el(handle)); }
  // Writes a picture just when FRY_PRIVACY_PNG_DIR is set. Nothing is compared with it, so an
  // ordinary run is unaffected.
  void snapshot(const std::string& name) {
    if (const char* dir = std::getenv("FRY_PRIVACY_PNG_DIR")) bed.driver.snapshot(std::string(dir) + "/" + name + ".png");
  }
  // Types the age one key at a time, so "35" taps b3 and then b5. The keypad must be on show.
  void enterAge(const std::string& digits) {
    auto* keypad = dynamic_cast<AgePicker*>(el("agebtns9_age"));
    ASSERT_NE(keypad, nullptr);
    for (char d : digits) tapNode(keypad->mc()->getChildByName(std::string("b") + d));
  }
  // The answer button of the task showing `right` the result, or another number.
  void answer(const char* handle, bool right) {
    // Taps the first button whose label equals the result, or differs from it when `right` is
    // false. The result is read from the task at each call, so repeated answers stay correct if
    // the numbers change in between.
    auto* task = dynamic_cast<PubParentsTask*>(el(handle));
    ASSERT_NE(task, nullptr);
    for (int i = 0; i < 6; ++i) {
      fry::Node* b = task->mc()->getChildByName("b" + std::to_string(i));
      bool isResult = testing::ElementTestBed::text(b, "txt") == std::to_string(task->result());
      if (isResult == right) return tapNode(b);
    }
    FAIL() << "no such answer button";
  }
  GlobalValue val(const char* name) { return bed.ctrl().getVal(name); }
  // What BootUp does when the forms close.
  void report() { bed.policy().makeCallbackToServer(); }

  testing::PrivacyTestBed bed;
};

// A young age leads through the parental check to the play button. Passing the check does not lift
// the protection: adverts by interest stay off, both coppa values are 1 and the rating is G.
TEST_F(Forms, ChildPath) {
  ASSERT_TRUE(showing("agebtns9_age"));
  EXPECT_EQ(bed.scriptLoaded, 1);
  snapshot("scene-age");
  tap("btn_next");  // nothing entered: Continue does nothing
  EXPECT_TRUE(showing("agebtns9_age"));
  enterAge("7");
  snapshot("scene-age-entered");
  tap("btn_next");
  ASSERT_TRUE(showing("prtask_check"));
  EXPECT_EQ(val("int_age"), GlobalValue(7));
  answer("prtask_check", true);
  ASSERT_TRUE(showing("btn_play"));
  EXPECT_EQ(val("int_parental_check"), GlobalValue(1));
  EXPECT_EQ(bed.formsClosed, 0);
  tap("btn_play");
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_FALSE(bed.ctrl().formsShown());
  EXPECT_EQ(val("int_agree"), GlobalValue(1));
  EXPECT_EQ(val("int_iba"), GlobalValue(0));
  EXPECT_EQ(val("int_coppa"), GlobalValue(1));
  EXPECT_EQ(val("int_coppa_eu"), GlobalValue(1));
  EXPECT_EQ(val("str_content_rating"), GlobalValue("G"));
  EXPECT_EQ(bed.policy().btnMainConsent()->scaleX(), 1);
  // The answers are already in the store before report runs, so keeping them does not depend on
  // the server.
  auto level = bed.store().get("level");
  ASSERT_TRUE(level);
  EXPECT_EQ((*level)["int_agree"], 1);
  EXPECT_EQ((*level)["int_coppa"], 1);
  report();
  auto reports = bed.http.urlsWith("consent.php?");
  ASSERT_EQ(reports.size(), 2u);  // the script request and the report
  EXPECT_THAT(reports[1], ::testing::HasSubstr("int_age=7"));
  EXPECT_THAT(reports[1], ::testing::HasSubstr("int_iba=0"));
  EXPECT_THAT(reports[1], ::testing::HasSubstr("str_content_rating=G"));
  EXPECT_THAT(reports[1], ::testing::Not(::testing::HasSubstr("int_from_menu")));
}

// At 35 the parental check is skipped, which is why int_parental_check stays 0 although consent
// was given. The coppa values are 0 and the rating is PG.
TEST_F(Forms, ParentPath) {
  enterAge("35");
  tap("btn_next");
  ASSERT_TRUE(showing("btn_yes"));
  snapshot("scene-iba");
  tap("btn_yes");
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_EQ(val("int_age"), GlobalValue(35));
  EXPECT_EQ(val("int_iba"), GlobalValue(1));
  EXPECT_EQ(val("int_coppa"), GlobalValue(0));
  EXPECT_EQ(val("int_coppa_eu"), GlobalValue(0));
  EXPECT_EQ(val("int_parental_check"), GlobalValue(0));
  EXPECT_EQ(val("str_content_rating"), GlobalValue("PG"));
}

TEST_F(Forms, RefusingInterestBasedAdverts) {
  // 17 goes straight to the advert question, while 14 in the failed-check test still gets the
  // parental task, so the dividing age lies between them.
  enterAge("17");
  tap("btn_next");
  // Refusing is a complete answer: int_agree becomes 1 all the same, and just int_iba records the
  // refusal.
  tap("btn_no");
  EXPECT_EQ(val("int_iba"), GlobalValue(0));
  EXPECT_EQ(val("int_agree"), GlobalValue(1));
}

TEST_F(Forms, WrongAnswerThenRightOne) {
  enterAge("12");
  tap("btn_next");
  answer("prtask_check", false);
  auto* task = dynamic_cast<PubParentsTask*>(el("prtask_check"));
  ASSERT_NE(task, nullptr);
  // State 2 is one miss with the task still open; the right answer that follows counts in full.
  EXPECT_EQ(task->state(), 2);
  EXPECT_TRUE(task->mc()->getChildByName("txt_wrong")->visible());
  snapshot("scene-check-wrong");
  answer("prtask_check", true);
  ASSERT_TRUE(showing("btn_play"));
  tap("btn_play");
  EXPECT_EQ(val("int_parental_check"), GlobalValue(1));
  EXPECT_EQ(val("int_coppa"), GlobalValue(1));
}

// A second miss ends the check. The forms can still be closed, but with the same restricted values
// as for a child, and int_parental_check stays 0.
TEST_F(Forms, FailedCheckSetsTheProtectiveAnswers) {
  enterAge("14");
  tap("btn_next");
  answer("prtask_check", false);
  answer("prtask_check", false);
  ASSERT_TRUE(showing("btn_ok"));
  snapshot("scene-failed");
  tap("btn_ok");
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_EQ(val("int_parental_check"), GlobalValue(0));
  EXPECT_EQ(val("int_iba"), GlobalValue(0));
  EXPECT_EQ(val("int_coppa"), GlobalValue(1));
  EXPECT_EQ(val("int_coppa_eu"), GlobalValue(1));
  EXPECT_EQ(val("str_content_rating"), GlobalValue("G"));
}

TEST_F(Forms, PrivacyLinkOpensTheViewerOverTheForms) {
  auto* link = dynamic_cast<PubText*>(el("txt_privacy"));
  ASSERT_NE(link, nullptr);
  ASSERT_NE(link->linkButton(), nullptr);
  tapNode(link->linkButton());
  EXPECT_TRUE(bed.policy().isOpen());
  // The viewer lies over the forms without closing them, so the player returns to the same
  // question.
  EXPECT_TRUE(bed.ctrl().formsShown());
  bed.policy().hide();
}

TEST_F(Forms, ReopeningFromTheSettingsButton) {
  enterAge("40");
  tap("btn_next");
  tap("btn_yes");
  ASSERT_EQ(bed.formsClosed, 1);
  report();
  // "consent.php?int_" matches reports and leaves out the script request, which the shorter
  // "consent.php?" would include. The step lets the queued answer run, and int_callback is then 0.
  bed.http.answerLast("consent.php?int_", "ok");
  bed.driver.step();
  EXPECT_EQ(val("int_callback"), GlobalValue(0));

  // The start page's holder brings the settings button, with both buttons.
  auto holder = fry::Library::instance().create("privacy_79");
  holder->setPosition(1200, 80);
  bed.root->addChild(holder);
  // The button must be on the stage before it can be tapped, and the holder brings it there within
  // this frame.
  bed.driver.step();
  fry::Node* consent = bed.policy().btnMainConsent();
  ASSERT_NE(consent->stage(), nullptr);
  snapshot("scene-settings-button");
  tapNode(consent);
  ASSERT_TRUE(showing("prtask_gate"));
  // The menu route is marked in int_from_menu and begins with the gate, even for a player who gave
  // an adult age before.
  EXPECT_EQ(val("int_from_menu"), GlobalValue(1));
  snapshot("scene-gate");
  answer("prtask_gate", true);
  ASSERT_TRUE(showing("btn_refuse"));
  EXPECT_TRUE(el("txt_on")->visible());
  EXPECT_FALSE(el("txt_off")->visible());
  // Refusing reopens the settings page with the new state, so txt_on and txt_off swap while the
  // forms remain open; the close button ends them.
  tap("btn_refuse");
  ASSERT_TRUE(showing("btn_close"));  // the settings again, now refused
  EXPECT_FALSE(el("txt_on")->visible());
  EXPECT_TRUE(el("txt_off")->visible());
  snapshot("scene-settings");
  tap("btn_close");
  EXPECT_EQ(bed.formsClosed, 2);
  EXPECT_EQ(val("int_iba"), GlobalValue(0));
  report();
  auto reports = bed.http.urlsWith("consent.php?int_");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_THAT(reports[1], ::testing::HasSubstr("int_iba=0"));
  // int_from_menu was 1 in this round, yet it must stay out of the report.
  EXPECT_THAT(reports[1], ::testing::Not(::testing::HasSubstr("int_from_menu")));

  // A child who opens the settings and fails the gate changes nothing.
  tapNode(consent);
  answer("prtask_gate", false);
  answer("prtask_gate", false);
  EXPECT_FALSE(bed.ctrl().formsShown());
  EXPECT_EQ(bed.formsClosed, 3);
  EXPECT_EQ(val("int_iba"), GlobalValue(0));
}

// At age 9 the right gate answer opens the settings, but they explain and offer no choice.
// btn_allow exists and is hidden, so its visibility is checked, not its presence.
TEST_F(Forms, YoungPlayersSettingsOfferNoChoice) {
  enterAge("9");
  tap("btn_next");
  answer("prtask_check", true);
  tap("btn_play");
  bed.ctrl().openFromMenu();
  answer("prtask_gate", true);
  ASSERT_TRUE(showing("txt_young"));
  EXPECT_TRUE(el("txt_young")->visible());
  EXPECT_FALSE(el("btn_allow")->visible());
  snapshot("scene-settings-young");
}

TEST_F(Forms, NextStartIsSilentAndKeepsTheButton) {
  enterAge("40");
  tap("btn_next");
  tap("btn_no");
  // Counts the script requests before the restart, so the next check proves that the second start
  // sends no new one.
  std::size_t asked = bed.http.urlsWith("application_id").size();
  bed.restart();
  EXPECT_EQ(bed.http.urlsWith("application_id").size(), asked);
  EXPECT_FALSE(bed.ctrl().formsShown());
  EXPECT_EQ(bed.policy().btnMainConsent()->scaleX(), 1);
  EXPECT_EQ(bed.ctrl().getVal("int_iba"), GlobalValue(0));
  bed.ctrl().openFromMenu();
  // No request has been answered since the restart, so the gate can come just from what the first
  // start kept.
  EXPECT_TRUE(showing("prtask_gate"));
}

}  // namespace
}  // namespace frybloom
