// The consent content that the local publisher services serve: the popup script parses without
// a diagnostic in every popup, and (with FRY_PRIVACY_PNG_DIR set) every popup is drawn to PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/privacy/BtnConfig.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacySymbols.h"
#include "game/privacy/elements/PubPopup.h"
#include "runtime/net/Json.h"
#include "runtime/text/TextField.h"
#include "tests/game/privacy/ElementTestBed.h"

namespace frybloom {
namespace {

// Reads a file of the content folder in binary mode, so its bytes arrive unchanged. A missing file
// is not reported here: the stream stays closed and the result is an empty string, which the
// caller has to notice.
std::string readContent(const std::string& relative) {
  std::ifstream in(std::filesystem::path(FRY_TEST_FIXTURES) / ".." / ".." / "content" / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ConsentContent, EveryPopupBuildsWithoutADiagnostic) {
  testing::ElementTestBed bed;
  bed.popupSize = 1.19;  // as the game's start-up sets it
  std::string script = readContent("consent/script.txt");
  ASSERT_FALSE(script.empty());
  // Collects log lines from here on, so it has to exist before the parse for the check after the
  // loop to cover both the parse and every popup.
  testing::LogLines log;
  bed.ctrl->parse(script);
  // An assertion that stops the test, because front() on the next line must not be called on an
  // empty group.
  ASSERT_GE(bed.ctrl->popupGroup().size(), 7u);
  EXPECT_EQ(bed.ctrl->popupGroup().front().key, "popup_age");
  const char* png = std::getenv("FRY_PRIVACY_PNG_DIR");
  bed.ctrl->setVal("int_iba", 1);
  for (const auto& popup : bed.ctrl->popupGroup()) {
    bed.ctrl->gotoPopup(popup.key);
    // Builds that stop early show up here: a popup with a single child, or none, fails under its
    // own key.
    EXPECT_GT(bed.ctrl->curPopUp()->numChildren(), 1) << popup.key;
    bed.driver.step();
    if (png) bed.driver.snapshot(std::string(png) + "/" + popup.key + ".png");
  }
  for (const auto& line : log.lines) EXPECT_EQ(line.find("[CtrlEU]"), std::string::npos) << line;
  bool hasFlag = false;
  for (const auto& popup : bed.ctrl->popupGroup()) hasFlag |= popup.key == "popup_parents_flag";
  EXPECT_TRUE(hasFlag);
}

TEST(ConsentContent, PolicyPageIsLongEnoughAndTheCookieAnswerIsAnObject) {
  std::string page = readContent("consent/privacypolicy-apps.html");
  EXPECT_GT(page.size(), 3000u);
  auto cookie = fry::net::parseJson(readContent("consent/cookie.privacy.json"));
  ASSERT_TRUE(cookie && cookie->is_object());
  for (const char* key : {"ans", "text_msg", "learn_more_msg", "learn_more_link", "okay_button_msg"})
    EXPECT_TRUE(cookie->contains(key)) << key;
}

TEST(ConsentContent, ViewerBarAndSettingsButtonPictures) {
  testing::loadGameAssets();
  registerPrivacySymbols();
  testing::PrivacyTestBed bed;
  bed.start();
  bed.http.answerLast("privacypolicy-apps.html", readContent("consent/privacypolicy-apps.html"));
  bed.driver.step();
  auto* field = bed.policy().child<fry::TextField>("txt");
  ASSERT_NE(field, nullptr);
  // rfind with start position 0 can match only at the very beginning, so this is a starts-with
  // test.
  EXPECT_EQ(field->text().rfind("Privacy Policy", 0), 0u);
  const char* png = std::getenv("FRY_PRIVACY_PNG_DIR");
  bed.policy().show(bed.root.get());
  bed.driver.step();
  if (png) bed.driver.snapshot(std::string(png) + "/viewer.png");
  bed.driver.drag({640, 600}, {640, 100}, 5);
  if (png) bed.driver.snapshot(std::string(png) + "/viewer-scrolled.png");
  bed.policy().hide();

  bed.policy().btnMainConsent()->setScaleX(1);
  auto holder = fry::Library::instance().create("privacy_79");
  holder->setPosition(1180, 90);
  bed.root->addChild(holder);
  auto rootClip = fry::make<fry::Clip>();
  bed.driver.stage().addChild(rootClip);
  bed.policy().EUzone(rootClip.get());
  std::string cookie = readContent("consent/cookie.privacy.json");
  // The 8 is the length of the placeholder, and only its first occurrence is replaced. If it is
  // absent, find gives npos and replace throws, which fails the test.
  cookie.replace(cookie.find("{{BASE}}"), 8, "https://consent.test/");
  // This has to follow EUzone, whose request is the one being answered; the bar is checked after
  // the step that delivers the answer.
  bed.http.answerLast("cookie.privacy.php", cookie);
  bed.driver.step();
  // The bar hangs on the stage itself, not on the clip that was handed to EUzone.
  EXPECT_EQ(bed.policy().bar()->parent(), &bed.driver.stage());
  if (png) bed.driver.snapshot(std::string(png) + "/bar-and-settings.png");
}

}  // namespace
}  // namespace frybloom
