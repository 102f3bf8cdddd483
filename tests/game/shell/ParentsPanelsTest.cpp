// The panels a parent reads: the leave and resume panels, the consent forms and the privacy-policy
// viewer, each composed with margins, clear of the screen's corner buttons, in a few languages.
// With FRY_PARENTS_PNG_DIR set every state is drawn to PNG for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ShellTestBed.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/elements/PubParentsTask.h"
#include "game/privacy/elements/PubPopup.h"
#include "game/shell/AppStores.h"
#include "runtime/text/TextField.h"

namespace frybloom::shell_test {
namespace {

std::string content(const std::string& relative) {
  std::ifstream in(std::filesystem::path(FRY_TEST_FIXTURES) / ".." / ".." / "content" / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `inner` lies inside `outer` with at least `margin` on every side.
::testing::AssertionResult inside(const fry::Rect& inner, const fry::Rect& outer, double margin) {
  if (inner.x >= outer.x + margin && inner.y >= outer.y + margin && inner.right() <= outer.right() - margin &&
      inner.bottom() <= outer.bottom() - margin)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << inner.x << ", " << inner.y << ", " << inner.right() << ", "
                                       << inner.bottom() << ") is not " << margin << " inside (" << outer.x << ", "
                                       << outer.y << ", " << outer.right() << ", " << outer.bottom() << ")";
}

bool overlap(const fry::Rect& a, const fry::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

class ParentsPanels : public ShellTest {
 protected:
  void TearDown() override { fry::device().language = language_; }

  // Up to the start page on a device set to `language`, with the shipped consent script and policy.
  void bootIn(const std::string& language, bool online_ = true) {
    language_ = fry::device().language;
    fry::device().language = language;
    lang_ = language;
    online = online_;
    http.autoAnswer = true;
    http.autoAnswers = {{"application_id=", content("consent/script.txt")},
                        {"privacypolicy-apps.html", content("consent/privacypolicy-apps.html")},
                        {"consent.php", "ok"}};
    (void)appStores().open("localization").clear();  // a language kept by an earlier test would win
    ASSERT_TRUE(consentStore().put("level", {{"int_agree", 1}, {"int_iba", 1}, {"int_coppa", 0},
                                             {"int_coppa_eu", 0}, {"int_btn_consent", 1}}));
    ASSERT_TRUE(consentStore().put("defaultSettingsData", content("consent/script.txt")));
    start();
    ASSERT_GT(stepUntilFrame(2), 0);
    driver.step(30);
  }
  void snap(const std::string& what) {
    const char* dir = std::getenv("FRY_PARENTS_PNG_DIR");
    if (!dir) return;
    driver.render();
    EXPECT_TRUE(driver.snapshot(std::string(dir) + "/" + what + "-" + lang_ + ".png")) << what;
  }
  fry::Rect onStage(const fry::Node& n) { return n.getBounds(&driver.stage()); }
  // The buttons in the screen's top corners, which a panel must not half cover: the music button
  // of every scene and the start page's parents' buttons. (The bottom corners' buttons differ from
  // scene to scene; the dimmed backdrop puts them behind.)
  std::vector<const fry::Node*> cornerButtons() {
    std::vector<const fry::Node*> out;
    if (auto* music = root->getChildByName("music_mc")) out.push_back(music);
    if (auto* scene = root->getChildByName("scene"))
      if (auto* n = scene->getChildByName("privacy_mc"); n && n->visible()) out.push_back(n);
    EXPECT_EQ(out.size(), 2u);
    return out;
  }
  void expectClearOfCornerButtons(const fry::Rect& card, const std::string& what) {
    for (const fry::Node* b : cornerButtons()) EXPECT_FALSE(overlap(card, onStage(*b))) << what << " over " << b->name();
  }

  std::string lang_, language_;
};

// The card the panel shows, and every text and button of it inside the card.
void expectComposed(const fry::Node& panel, const fry::Rect& card, const fry::Stage& stage, const std::string& what) {
  EXPECT_TRUE(inside(card, {0, 0, stage.stageWidth(), stage.stageHeight()}, 16)) << what;
  for (const char* part : {"leave_txt", "resume_txt", "leaveui_yes", "leaveui_no"})
    if (auto* n = panel.getChildByName(part)) {
      EXPECT_TRUE(inside(n->getBounds(&stage), card, 16)) << what << " " << part;
    }
}

TEST_F(ParentsPanels, LeaveAndResumeCardsTakeTheBannerOrStandShortInTheMiddle) {
  bootIn("de");
  LeaveUi& ui = *root->leaveui;
  ui.openLeave();
  driver.step(10);
  ASSERT_FALSE(ui.composedForBanner()) << "no campaign was served";
  for (fry::Node* panel : {ui.leavePanel(), ui.resumePanel()}) {
    fry::Node* tall = panel->getChildByName("panel");
    fry::Node* shortCard = panel->getChildByName("panel_short");
    ASSERT_TRUE(tall && shortCard);
    EXPECT_FALSE(tall->visible());
    EXPECT_TRUE(shortCard->visible());
    fry::Rect card = onStage(*shortCard);
    EXPECT_NEAR(card.y + card.h / 2, driver.stage().stageHeight() / 2, 3) << panel->name();
    expectComposed(*panel, card, driver.stage(), panel->name() + " short");
    expectClearOfCornerButtons(card, panel->name() + " short");
  }
  // A banner put into the dialog: the tall card, the question and buttons where they were designed.
  auto banner = fry::make<fry::Sprite>();
  banner->setName("korvantBanner");
  ui.addChild(banner);
  EXPECT_TRUE(ui.composedForBanner());
  for (fry::Node* panel : {ui.leavePanel(), ui.resumePanel()}) {
    fry::Node* tall = panel->getChildByName("panel");
    EXPECT_TRUE(tall->visible());
    EXPECT_FALSE(panel->getChildByName("panel_short")->visible());
    EXPECT_DOUBLE_EQ(panel->y(), 0);
    fry::Rect card = onStage(*tall);
    expectComposed(*panel, card, driver.stage(), panel->name() + " tall");
    expectClearOfCornerButtons(card, panel->name() + " tall");
    // The banner's place (design units, from the dialog's corner) lies inside the card.
    const double rx = ui.widthRatio(), ry = ui.heightRatio();
    fry::Rect place{ui.x() + 230 * rx, ui.y() + 459 * ry, 800 * rx, 270 * ry};
    EXPECT_TRUE(inside(place, card, 8)) << panel->name();
  }
  // Opened again without a campaign: short again.
  banner->removeFromParent();
  ui.openResume();
  driver.tap(fry::HeadlessDriver::centerOf(*ui.resumePanel()->getChildByName("leaveui_yes")));
  driver.step(2);
  ui.openLeave();
  driver.step(2);
  EXPECT_FALSE(ui.composedForBanner());
}

TEST_F(ParentsPanels, EveryConsentFormKeepsItsPartsInsideItsCard) {
  bootIn("en");
  CtrlEU* ctrl = PrivacyPolicy::INS().ctrl();
  ASSERT_NE(ctrl, nullptr);
  for (const auto& popup : ctrl->popupGroup()) {
    ctrl->gotoPopup(popup.key);
    driver.step();
    PubPopup* shown = ctrl->curPopUp();
    ASSERT_NE(shown, nullptr) << popup.key;
    fry::Node* panel = shown->getChildByName("pic_panel");
    ASSERT_NE(panel, nullptr) << popup.key;
    fry::Rect card = onStage(*panel);
    EXPECT_TRUE(inside(card, {0, 0, 1280, 768}, 16)) << popup.key;
    for (int i = 0; i < shown->numChildren(); ++i) {
      const fry::Node* part = shown->getChildAt(i);
      if (part == panel || !part->visible() || part->name().rfind("ctrl_", 0) == 0) continue;
      fry::Rect r = onStage(*part);
      if (r.empty()) continue;
      EXPECT_TRUE(inside(r, card, 16)) << popup.key << "." << part->name();
    }
  }
}

TEST_F(ParentsPanels, PolicyViewerHasMarginsAndShowsOnlyWholeLines) {
  bootIn("en");
  PrivacyPolicy& viewer = PrivacyPolicy::INS();
  viewer.show(root.get());
  driver.step(2);
  fry::Rect card = onStage(*viewer.getChildByName("card"));
  EXPECT_TRUE(inside(card, {0, 0, 1280, 768}, 16));
  expectClearOfCornerButtons(card, "policy card");
  EXPECT_TRUE(inside(onStage(*viewer.getChildByName("btnClose")), card, 8));

  auto* field = dynamic_cast<fry::TextField*>(viewer.getChildByName("txt"));
  ASSERT_NE(field, nullptr);
  ASSERT_GT(field->numLines(), 40);
  fry::Rect window = viewer.getChildByName("textWindow")->getBounds(&viewer);
  // The window only measures: a press on the text reaches the field (its links).
  auto word = field->getCharBoundaries(field->length() / 50);
  ASSERT_TRUE(word);
  fry::Point onText = field->localToGlobal({word->x + word->w / 2, word->y + word->h / 2});
  EXPECT_EQ(driver.stage().pointer().targetAt(onText.x, onText.y), field);
  // At rest, half way and at the end, the drawn lines are whole and no whole line is left out.
  auto expectWholeLines = [&](const std::string& where) {
    const fry::text::TextLayout& text = field->layout();
    auto [first, end] = text.linesInWindow();
    ASSERT_LT(first, end) << where;
    const double top = window.y - field->y(), bottom = window.bottom() - field->y();
    EXPECT_GE(text.lineSpan(first)->first, top) << where;
    EXPECT_LE(text.lineSpan(end - 1)->second, bottom) << where;
    if (first > 0) {
      EXPECT_LT(text.lineSpan(first - 1)->first, top) << where << ": a whole line left out above";
    }
    if (end < field->numLines()) {
      EXPECT_GT(text.lineSpan(end)->second, bottom) << where << ": a whole line left out below";
    }
  };
  expectWholeLines("at rest");
  driver.drag({640, 600}, {640, 300}, 6);
  expectWholeLines("half way");
  for (int i = 0; i < 30; ++i) driver.drag({640, 700}, {640, 40}, 2);
  expectWholeLines("at the end");
  EXPECT_EQ(field->layout().linesInWindow().second, field->numLines()) << "the last line shows at the end";
}

// Looked at, not checked: every state in languages with long words and other scripts.
class EveryLanguage : public ParentsPanels, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryLanguage, PanelsLookedAt) {
  if (!std::getenv("FRY_PARENTS_PNG_DIR")) GTEST_SKIP() << "set FRY_PARENTS_PNG_DIR to draw the panels";
  bootIn(GetParam());
  snap("start");
  root->leaveui->openLeave();
  driver.step(10);
  snap("leave");
  auto banner = fry::make<fry::Sprite>();
  banner->graphics().beginFill(0xC7A6FF, 0.6);
  banner->graphics().drawRect(230 * root->leaveui->widthRatio(), 459 * root->leaveui->heightRatio(),
                              800 * root->leaveui->widthRatio(), 270 * root->leaveui->heightRatio());
  root->leaveui->addChild(banner);
  driver.step(2);
  snap("leave-banner-place");
  banner->removeFromParent();
  driver.tap(fry::HeadlessDriver::centerOf(*root->leaveui->leavePanel()->getChildByName("leaveui_no")));
  driver.step(2);
  root->leaveui->openResume();
  driver.step(2);
  snap("resume");
  driver.tap(fry::HeadlessDriver::centerOf(*root->leaveui->resumePanel()->getChildByName("leaveui_yes")));
  driver.step(2);

  PrivacyPolicy::INS().show(root.get());
  driver.step(2);
  snap("policy");
  driver.drag({640, 600}, {640, 371}, 5);
  driver.step(2);
  snap("policy-scrolled");
  for (int i = 0; i < 40; ++i) driver.drag({640, 700}, {640, 20}, 2);
  driver.step(2);
  snap("policy-end");
  PrivacyPolicy::INS().hide();
  driver.step(2);

  fry::Clip* consent = PrivacyPolicy::INS().btnMainConsent();
  ASSERT_TRUE(consent && consent->stage());
  driver.tap(fry::HeadlessDriver::centerOf(*consent));
  driver.step(10);
  snap("parents-check");
  auto* task = dynamic_cast<PubParentsTask*>(PrivacyPolicy::INS().ctrl()->curPopUp()->getChildByName("prtask_gate"));
  ASSERT_NE(task, nullptr);
  for (int i = 0; i < 6; ++i) {
    fry::Node* b = task->mc()->getChildByName("b" + std::to_string(i));
    auto* label = dynamic_cast<fry::TextField*>(b->getChildByName("txt"));
    if (label && label->text() != std::to_string(task->result())) {
      driver.tap(fry::HeadlessDriver::centerOf(*b));
      break;
    }
  }
  driver.step(2);
  snap("parents-check-wrong");
}

TEST_F(ParentsPanels, FormsAndTheOfflineViewerLookedAt) {
  if (!std::getenv("FRY_PARENTS_PNG_DIR")) GTEST_SKIP() << "set FRY_PARENTS_PNG_DIR to draw the panels";
  bootIn("en", false);
  PrivacyPolicy::INS().show(root.get());
  driver.step(2);
  snap("policy-offline");
  PrivacyPolicy::INS().hide();
  CtrlEU* ctrl = PrivacyPolicy::INS().ctrl();
  ctrl->parse(content("consent/script.txt"));
  for (const auto& popup : ctrl->popupGroup()) {
    ctrl->gotoPopup(popup.key);
    driver.step(2);
    snap("form-" + popup.key);
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, EveryLanguage, ::testing::Values("en", "de", "ar", "ru", "hi", "ja"));

}  // namespace
}  // namespace frybloom::shell_test
