/*
 * Starts the game over prepared stored answers and settings scripts, and checks whether start-up
 * reaches the start page, waits on a form or falls back to the protective answers. Later tests
 * open the settings from the start page and check what a form that can't be answered leaves
 * behind. Everything meets in the consent store: "level" holds the answers and
 * "defaultSettingsData" the script, and both must be written before startOn(), since start-up
 * reads them. Time is counted in frames, 30 to the second, and stepUntilFrame() gives the frames
 * it took or -1 when the limit ran out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "ShellTestBed.h"
#include "game/privacy/BuiltInScripts.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/elements/PubPopup.h"
#include "game/shell/PrivacyConsent.h"

namespace frybloom::shell_test {
namespace {

// Needs no fixture, because the parameter tables call it while gtest is registering tests. A
// missing file gives an empty string.
std::string shippedConsentScript() {
  std::ifstream in(std::filesystem::path(FRY_TEST_FIXTURES) / ".." / ".." / "content" / "consent" / "script.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Start-up through the real consent controller (the test bed's own), offline unless `online`.
class RealConsent : public ShellTest {
 protected:
  void startOn(bool online_) {
    online = online_;
    start();
  }
  fry::store::KeyValueStore& store() { return consentStore(); }
  // Without a stored level this is a null json, so a comparison with expected answers fails
  // cleanly and no empty optional is read.
  nlohmann::json storedLevel() {
    auto level = store().get("level");
    return level ? *level : nlohmann::json();
  }
};

TEST_F(RealConsent, OfflineFirstStartStillReachesTheStartPageWithNothingAllowed) {
  startOn(false);
  // The limit is 600 frames, 20 seconds of game time; with nothing stored and no network, start-up
  // has to get past consent by itself.
  int frames = stepUntilFrame(2, 30 * 20);
  ASSERT_GT(frames, 0) << "start-up did not pass the consent step";
  EXPECT_TRUE(BootUp::instance().isInit());
  EXPECT_FALSE(BootUp::instance().isIBA());
  EXPECT_TRUE(BootUp::instance().isCoppa());
  EXPECT_EQ(root->currentLabel(), "start");
}

TEST_F(RealConsent, StoredAgreementPassesAtOnceAndTheBarFillsInTwoSeconds) {
  ASSERT_TRUE(store().put("level", {{"int_agree", 1}, {"int_iba", 1}, {"int_coppa", 0},
                                    {"int_coppa_eu", 0}, {"str_content_rating", "G"}}));
  startOn(false);
  driver.step();
  ASSERT_TRUE(BootUp::instance().isInit());
  EXPECT_TRUE(BootUp::instance().isIBA());
  EXPECT_FALSE(BootUp::instance().isCoppa());
  EXPECT_EQ(BootUp::instance().getContentRating(), "G");
  EXPECT_TRUE(rootChild("loadbar")->visible());
  // One frame was stepped above, so 90 more make 91, and 91 * 1000 / 30 is about 3033 ms on the
  // clock.
  EXPECT_EQ(stepUntilFrame(2), 90);
  EXPECT_NEAR(nowMs(), 91 * 1000.0 / 30, 1e-6);
}

// What an earlier start stored and what the server has to say, and how start-up goes on.
enum class Script { Missing, BuiltIn, NoGoto, Cut };
enum class Outcome {
  AtOnce,      // the start page at 91 frames (3.03 s), the stored answers kept
  Protective,  // the start page soon, with the protective answers
  Forms,       // a form waits for the player
};

struct BootCase {
  // Also becomes the test's name through the table's naming lambda, so it must be unique and use
  // only letters, digits and underscores.
  const char* name;
  nlohmann::json agree;  // stored int_agree; a text stands for an unreadable "level"
  Script script;         // stored as the settings script and served (Missing: neither, offline)
  Outcome outcome;
};

// A child of 14 who refused interest-based adverts: the built-in defaults would allow them, the
// protective ones would mark the device child-directed, so either overwrite shows.
nlohmann::json answersWith(const nlohmann::json& agree) {
  return {{"int_agree", agree}, {"int_iba", 0},      {"int_coppa", 0},          {"int_coppa_eu", 0},
          {"int_age", 14},      {"int_callback", 0}, {"str_content_rating", "PG"}};
}

// gtest finds this by argument-dependent lookup and prints the case's name in messages in place of
// the struct's raw bytes.
void PrintTo(const BootCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one RealConsent already has.
class BootUpOverStoredConsent : public RealConsent, public ::testing::WithParamInterface<BootCase> {};

TEST_P(BootUpOverStoredConsent, GoesOnToTheStartPage) {
  const BootCase& c = GetParam();
  const std::string shipped = shippedConsentScript();
  ASSERT_GT(shipped.size(), 1000u);
  // Stays empty for Script::Missing, which then means three things at once: nothing stored,
  // nothing served and the device offline.
  std::optional<std::string> script;
  if (c.script == Script::BuiltIn) script = std::string(BUILT_IN_SETTINGS_SCRIPT);
  // NoGoto is the shipped script whole; Cut below is its first half, which ends wherever the
  // middle happens to fall.
  if (c.script == Script::NoGoto) script = shipped;
  if (c.script == Script::Cut) script = shipped.substr(0, shipped.size() / 2);
  const bool unreadable = c.agree.is_string();
  if (unreadable) {
    // Stored as a text that breaks off after its first entry, so a level exists but can't be
    // parsed as an object of answers.
    ASSERT_TRUE(store().put("level", "{\"int_agree\":1,"));
  } else if (!c.agree.is_null()) {
    ASSERT_TRUE(store().put("level", answersWith(c.agree)));
  }
  if (script) {
    ASSERT_TRUE(store().put("defaultSettingsData", *script));
    // The same script is stored and served, so the outcome doesn't depend on which of the two
    // copies start-up uses.
    http.autoAnswers = {{"application_id=", *script}, {"consent.php", "ok"}};
  }
  http.autoAnswer = true;
  startOn(script.has_value());

  int frames = stepUntilFrame(2, 30 * 40);
  switch (c.outcome) {
    case Outcome::AtOnce:
      // Counted from the very first frame, hence 91 here and 90 in the test above, which steps
      // once beforehand.
      EXPECT_EQ(frames, 91);
      // Compares the complete stored object, so a single default written over an answer fails even
      // if the flags below still agree.
      EXPECT_EQ(storedLevel(), answersWith(c.agree));
      EXPECT_FALSE(BootUp::instance().isIBA());
      EXPECT_FALSE(BootUp::instance().isCoppa());
      EXPECT_EQ(BootUp::instance().getContentRating(), "PG");
      break;
    case Outcome::Protective:
      EXPECT_GT(frames, 0);
      EXPECT_FALSE(BootUp::instance().isIBA());
      EXPECT_TRUE(BootUp::instance().isCoppa());
      EXPECT_TRUE(BootUp::instance().isCoppaEU());
      break;
    case Outcome::Forms:
      // -1 means the start page was not reached in 1200 frames, 40 seconds. awaitsPlayer() then
      // tells a form that waits for an answer from a start-up that merely hangs.
      EXPECT_EQ(frames, -1);
      EXPECT_TRUE(PrivacyPolicy::INS().awaitsPlayer());
      EXPECT_FALSE(BootUp::instance().isInit());
      break;
  }
  // Fails only if forms are still up in a case that should have gone on without them.
  EXPECT_FALSE(PrivacyPolicy::INS().ctrl()->formsShown() && c.outcome != Outcome::Forms);
}

// Crosses five stored states with four scripts. Any readable int_agree, 0 included, goes straight
// on whatever the script. With none or an unreadable level the script decides: only the whole
// shipped one shows a form, the other three end in the protective answers.
INSTANTIATE_TEST_SUITE_P(
    Table, BootUpOverStoredConsent,
    ::testing::Values(BootCase{"nullMissing", nullptr, Script::Missing, Outcome::Protective},
                      BootCase{"nullBuiltIn", nullptr, Script::BuiltIn, Outcome::Protective},
                      BootCase{"nullNoGoto", nullptr, Script::NoGoto, Outcome::Forms},
                      BootCase{"nullCut", nullptr, Script::Cut, Outcome::Protective},
                      BootCase{"zeroMissing", 0, Script::Missing, Outcome::AtOnce},
                      BootCase{"zeroBuiltIn", 0, Script::BuiltIn, Outcome::AtOnce},
                      BootCase{"zeroNoGoto", 0, Script::NoGoto, Outcome::AtOnce},
                      BootCase{"zeroCut", 0, Script::Cut, Outcome::AtOnce},
                      BootCase{"oneMissing", 1, Script::Missing, Outcome::AtOnce},
                      BootCase{"oneBuiltIn", 1, Script::BuiltIn, Outcome::AtOnce},
                      BootCase{"oneNoGoto", 1, Script::NoGoto, Outcome::AtOnce},
                      BootCase{"oneCut", 1, Script::Cut, Outcome::AtOnce},
                      BootCase{"twoMissing", 2, Script::Missing, Outcome::AtOnce},
                      BootCase{"twoBuiltIn", 2, Script::BuiltIn, Outcome::AtOnce},
                      BootCase{"twoNoGoto", 2, Script::NoGoto, Outcome::AtOnce},
                      BootCase{"twoCut", 2, Script::Cut, Outcome::AtOnce},
                      BootCase{"unreadableMissing", "cut", Script::Missing, Outcome::Protective},
                      BootCase{"unreadableBuiltIn", "cut", Script::BuiltIn, Outcome::Protective},
                      BootCase{"unreadableNoGoto", "cut", Script::NoGoto, Outcome::Forms},
                      BootCase{"unreadableCut", "cut", Script::Cut, Outcome::Protective}),
    [](const auto& info) { return std::string(info.param.name); });

// First start, the server's answer is broken in a way that leaves no form to answer: start-up goes
// on with the protective answers, at the latest when the watchdog gives up.
struct BrokenScript {
  const char* name;
  std::string script;
};
void PrintTo(const BrokenScript& c, std::ostream* os) { *os << c.name; }

// The braces balance at any depth: nested(2) gives "popup_group:{ popup_a:{ p:{ p:{ } } } }". The
// case therefore tests depth alone, not a missing brace.
std::string nested(int depth) {
  std::string s = "popup_group:{ popup_a:{ ";
  for (int i = 0; i < depth; ++i) s += "p:{ ";
  for (int i = 0; i < depth; ++i) s += "} ";
  return s + "} }";
}

class BrokenScriptAtFirstStart : public RealConsent, public ::testing::WithParamInterface<BrokenScript> {};

TEST_P(BrokenScriptAtFirstStart, CannotHoldStartUp) {
  http.autoAnswers = {{"application_id=", GetParam().script}, {"consent.php", "ok"}};
  http.autoAnswer = true;
  startOn(true);
  // The watchdog's own limit plus five seconds, turned into frames, so a script that only the
  // watchdog can end still has time to reach the start page.
  const double bound = (BootUp::CONSENT_STALL_SECONDS + 5) * 30;
  int frames = stepUntilFrame(2, static_cast<int>(bound));
  ASSERT_GT(frames, 0);
  EXPECT_FALSE(BootUp::instance().isIBA());
  EXPECT_TRUE(BootUp::instance().isCoppa());
  EXPECT_TRUE(BootUp::instance().isCoppaEU());
  EXPECT_FALSE(PrivacyPolicy::INS().ctrl()->formsShown());
}

// The cases range from a popup with no button, or one that is hidden or out of reach, through
// gotos that lead nowhere or circle, to input that strains the parser: 20000 balanced braces, 5000
// brackets never closed and bytes that aren't valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScriptAtFirstStart,
    ::testing::Values(
        BrokenScript{"emptyAnswer", ""},
        BrokenScript{"emptyPopup", "popup_group:{ popup_a:{ } }"},
        BrokenScript{"nothingToPress", "popup_group:{ popup_a:{ pic_a:{ defPic:'BmpBgHoney' } txt_a:{ text:'Hello' } } }"},
        BrokenScript{"buttonOffTheScreen", "popup_group:{ popup_a:{ btn_a:{ x:'5000', text:'OK', onPress:'goto=game;' } } }"},
        BrokenScript{"hiddenButton", "popup_group:{ popup_a:{ btn_a:{ visible:'', text:'OK', onPress:'goto=game;' } } }"},
        BrokenScript{"gotoMissingPopup", "popup_group:{ popup_a:{ ctrl_a:{ onStart:'goto=popup_none;' } } }"},
        BrokenScript{"popupGoesToItself", "popup_group:{ popup_a:{ pic_a:{ defPic:'BmpBgHoney' } ctrl_a:{ onStart:'goto=popup_a;' } } }"},
        BrokenScript{"popupsGoToEachOtherEveryFrame",
                     "popup_group:{ popup_a:{ btn_a:{ text:'OK', onPress:'goto=game;' } ctrl_a:{ onEf:'goto=popup_b;' } } "
                     "popup_b:{ btn_b:{ text:'OK', onPress:'goto=game;' } ctrl_b:{ onEf:'goto=popup_a;' } } }"},
        BrokenScript{"agreeOfTwoWithoutGoto", "onStart:' int_agree=2;' popup_group:{ popup_a:{ } }"},
        BrokenScript{"deeplyNestedBraces", nested(20000)},
        BrokenScript{"deeplyNestedIfs", "onStart:'" + std::string(5000, '[') + "'"},
        BrokenScript{"invalidUtf8", "popup_group:{ popup_a:{ txt_a:{ text:'\xff\xfe\xc3(\xed\xa0\x80' } } }"}),
    [](const auto& info) { return std::string(info.param.name); });

// Consent given on an earlier start by a parent, with the settings script stored then: answers
// that the protective ones and the built-in defaults would both change.
nlohmann::json parentsAnswers() {
  // int_iba and int_coppa both stay 0 from answersWith(), so a form that sets either to 1 without
  // saving can be told from one that left the answers alone.
  nlohmann::json a = answersWith(1);
  a["int_btn_consent"] = 1;
  return a;
}

// Opening the settings from the menu sets int_from_menu, which is no answer of the parent's, so
// comparisons leave it out. It works on a copy, and the object check matters because erasing a key
// from a null json throws.
nlohmann::json withoutMenuFlag(nlohmann::json level) {
  if (level.is_object()) level.erase("int_from_menu");
  return level;
}

// Counts lines, not occurrences: each comparison adds 0 or 1, however often the part appears in
// one line.
int linesWith(const std::vector<std::string>& log, const std::string& part) {
  int n = 0;
  for (const auto& l : log) n += l.find(part) != std::string::npos;
  return n;
}

// Must match the wording of the logged message. The stuck-form test expects it exactly once, which
// gives weight to the zero expected where a form may wait.
constexpr const char* kMenuGaveUp = "offered nothing to answer";

// Up to the start page over the parent's stored answers and `settingsScript` (none: the built-in one).
class SettingsFromTheStartPage : public RealConsent {
 protected:
  void bootWith(const std::optional<std::string>& settingsScript) {
    ASSERT_TRUE(store().put("level", parentsAnswers()));
    if (settingsScript) {
      ASSERT_TRUE(store().put("defaultSettingsData", *settingsScript));
    }
    // Offline, so no served script can take the place of the one just stored.
    startOn(false);
    ASSERT_GT(stepUntilFrame(2), 0);
    driver.step(4);
    // Subscribed only once the start page is up, so `acquired` leaves out the event of start-up
    // itself and counts what the settings forms cause.
    acquired_ = BootUp::instance().on(BootUp::CONSENT_ACQUIRE, [this](fry::Event&) { ++acquired; });
  }
  CtrlEU& ctrl() { return *PrivacyPolicy::INS().ctrl(); }
  fry::Clip& button() { return *PrivacyPolicy::INS().btnMainConsent(); }
  // The start page's settings menu, through the holder the consent button sits in.
  fry::Clip* menu() {
    // Climbs from the button to the nearest ancestor named "menu". The result is null if there is
    // none or if it isn't a Clip, so callers check it first.
    for (fry::Node* n = button().parent(); n; n = n->parent())
      if (n->name() == "menu") return dynamic_cast<fry::Clip*>(n);
    return nullptr;
  }
  int acquired = 0;

 private:
  fry::Handle acquired_;
};

// Settings scripts whose parents' form never offers anything to answer.
struct StuckSettings {
  const char* name;
  std::string script;
};
void PrintTo(const StuckSettings& c, std::ostream* os) { *os << c.name; }

// The shipped script cut off before the parents' gate: with its blocks closed the form still
// opens, with nothing on it to answer; without, there is no form to open.
std::string cutBeforeTheGate() {
  // Ends just before the gate's block, leaving the popup and the group around it open. Adding "}
  // }" closes both, which is all that separates the two variants.
  const std::string shipped = shippedConsentScript();
  return shipped.substr(0, shipped.find("prtask_gate:{"));
}

class StuckSettingsForms : public SettingsFromTheStartPage, public ::testing::WithParamInterface<StuckSettings> {};

TEST_P(StuckSettingsForms, CloseAfterTenSecondsKeepingEveryStoredAnswer) {
  bootWith(GetParam().script);
  ASSERT_TRUE(button().stage() && button().scaleX() > 0) << "no settings button to press";
  // A copy, not a reference, so it can be compared with the calls after the forms have closed.
  const std::vector<std::string> soundBefore = sound.calls;
  driver.tap(fry::HeadlessDriver::centerOf(button()));
  ASSERT_TRUE(ctrl().formsShown());
  const double opened = nowMs();
  int frames = 0;
  // Capped at 900 frames, 30 seconds, so a form that never closes fails the test and doesn't loop
  // for ever.
  while (ctrl().formsShown() && frames < 30 * 30) {
    driver.step();
    ++frames;
  }
  EXPECT_FALSE(ctrl().formsShown());
  // Allows two frames, about 67 ms, either way, since the close can only fall on a frame.
  EXPECT_NEAR(nowMs() - opened, CtrlEU::MENU_STALL_SECONDS * 1000, 2 * 1000.0 / 30);
  // The scripts in the table that set int_iba or int_coppa do so without saving, so the stored
  // answers must come through unchanged.
  EXPECT_EQ(withoutMenuFlag(storedLevel()), parentsAnswers());
  EXPECT_FALSE(BootUp::instance().isIBA());
  EXPECT_FALSE(BootUp::instance().isCoppa());
  EXPECT_EQ(linesWith(log, kMenuGaveUp), 1);
  // The game is handed back as by a parent's close: the shade gone, completion told once, the
  // music as it was, and the button there to open the settings again.
  EXPECT_EQ(ctrl().shade()->stage(), nullptr);
  EXPECT_EQ(ctrl().curPopUp()->numChildren(), 0);
  EXPECT_EQ(acquired, 1);
  EXPECT_EQ(sound.calls, soundBefore);
  EXPECT_GT(button().scaleX(), 0);
  // Another 20 seconds with the forms closed: the stall timer must not fire again and log a second
  // time.
  driver.step(30 * 20);
  EXPECT_EQ(linesWith(log, kMenuGaveUp), 1);
  driver.tap(fry::HeadlessDriver::centerOf(button()));
  EXPECT_TRUE(ctrl().formsShown());
}

// The second case changes an answer and goes to its own popup on every frame, so neither activity
// nor re-entering a popup may restart the stall timer, even though that popup has a button.
INSTANTIATE_TEST_SUITE_P(
    Table, StuckSettingsForms,
    ::testing::Values(
        StuckSettings{"nothingToPress",
                      "popup_group:{ popup_parents_flag:{ pic_a:{ defPic:'BmpBgHoney' } txt_a:{ text:'Hello' } "
                      "ctrl_a:{ onStart:'int_iba=1; int_coppa=1; int_age=null;' } } }"},
        StuckSettings{"selfGotoEveryFrame",
                      "popup_group:{ popup_parents_flag:{ btn_a:{ text:'OK', onPress:'goto=game;' } "
                      "ctrl_a:{ onEf:'int_iba=1; goto=popup_parents_flag;' } } }"},
        StuckSettings{"cutInsideTheParentsForm", cutBeforeTheGate() + "} }"}),
    [](const auto& info) { return std::string(info.param.name); });

// Trace: the press sets int_iba from 0 to 1 and saves, then goes to popup_stuck, which sets
// int_coppa to 1 without saving. After the forced close int_iba is 1 in the store and in BootUp,
// while int_coppa is back at 0.
TEST_F(SettingsFromTheStartPage, WhatStuckFormsSavedStandsAndWhatTheyDidNotSaveDoesNot) {
  bootWith("popup_group:{ popup_parents_flag:{ btn_a:{ text:'Allow', onPress:'int_iba=1; save=1; goto=popup_stuck;' } } "
           "popup_stuck:{ ctrl_a:{ onStart:'int_coppa=1;' } } }");
  driver.tap(fry::HeadlessDriver::centerOf(button()));
  driver.step(static_cast<int>(CtrlEU::SETTLED_FRAMES));
  ASSERT_NE(ctrl().element("btn_a"), nullptr);
  driver.tap(fry::HeadlessDriver::centerOf(*ctrl().element("btn_a")));
  // Only popup_stuck has this element, so finding it shows that the press took effect and the goto
  // was followed.
  ASSERT_NE(ctrl().element("ctrl_a"), nullptr);
  driver.step(static_cast<int>(CtrlEU::MENU_STALL_SECONDS * 30) + 2);
  EXPECT_FALSE(ctrl().formsShown());
  nlohmann::json expected = parentsAnswers();
  expected["int_iba"] = 1;
  EXPECT_EQ(withoutMenuFlag(storedLevel()), expected);
  EXPECT_TRUE(BootUp::instance().isIBA());
  EXPECT_FALSE(BootUp::instance().isCoppa());
}

TEST_F(SettingsFromTheStartPage, AParentsFormWaitsForTheParentAsLongAsItTakes) {
  bootWith(shippedConsentScript());
  driver.tap(fry::HeadlessDriver::centerOf(button()));
  ASSERT_TRUE(ctrl().formsShown());
  ASSERT_NE(ctrl().element("prtask_gate"), nullptr);
  // Six times the stall limit. The gate on the form can be answered, so the time-out for stuck
  // forms must not touch it, however long the parent takes.
  driver.step(static_cast<int>(CtrlEU::MENU_STALL_SECONDS * 30 * 6));
  EXPECT_TRUE(ctrl().formsShown());
  EXPECT_TRUE(ctrl().awaitsPlayer());
  EXPECT_EQ(linesWith(log, kMenuGaveUp), 0);
  EXPECT_EQ(acquired, 0);
  EXPECT_EQ(withoutMenuFlag(storedLevel()), parentsAnswers());
}

// The settings button shows only where pressing it opens a form; the stored scale is kept, so a
// settings script with the parents' form shows it again.
struct ButtonCase {
  const char* name;
  // Without a value bootWith() stores no script at all, which is a different case from storing the
  // built-in text.
  std::optional<std::string> script;
  bool shows;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class SettingsButtonOnTheStartPage : public SettingsFromTheStartPage, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SettingsButtonOnTheStartPage, ShowsOnlyWhenItOpensAForm) {
  const ButtonCase& c = GetParam();
  bootWith(c.script);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(button().scaleX() > 0, c.shows);
  // The menu's frame number carries the same state as the button: even frames go with the button
  // shown, odd ones with it hidden.
  EXPECT_EQ(menu()->currentFrame() % 2 == 0, c.shows) << "menu frame " << menu()->currentFrame();
  // Compared without dropping int_from_menu, since the menu has not been opened yet and the flag
  // must not be there.
  EXPECT_EQ(storedLevel(), parentsAnswers());
  // Remains 1 even where the button is hidden: hiding affects only the display and leaves the
  // parent's stored setting alone.
  EXPECT_EQ(ctrl().getVal("int_btn_consent"), GlobalValue(1));
  EXPECT_EQ(linesWith(log, "no form to open"), c.shows ? 0 : 1);
  // Asked anyway (a stale press), it changes nothing and opens nothing.
  ctrl().openFromMenu();
  EXPECT_EQ(ctrl().formsShown(), c.shows);
  // The flag may be set only when a form really opens; if it were left behind by a refused
  // request, the controller would hold a menu visit that never took place.
  EXPECT_EQ(ctrl().getVal("int_from_menu").isNull(), !c.shows);
  EXPECT_EQ(acquired, 0);
}

// Having some popup is not enough: the group with only popup_age keeps the button hidden, and so
// does the shipped script cut before the gate with its blocks left open. Of the five, only the
// complete shipped script shows it.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsButtonOnTheStartPage,
    ::testing::Values(ButtonCase{"noStoredScript", std::nullopt, false},
                      ButtonCase{"storedBuiltIn", std::string(BUILT_IN_SETTINGS_SCRIPT), false},
                      ButtonCase{"groupWithoutTheParentsForm", "popup_group:{ popup_age:{ txt_a:{ text:'Age' } } }", false},
                      ButtonCase{"cutScript", cutBeforeTheGate(), false},
                      ButtonCase{"shippedScript", shippedConsentScript(), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frybloom::shell_test
