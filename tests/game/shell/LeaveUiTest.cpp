/*
 * Checks the dialog that comes up when the application goes to the background or a back key is
 * pressed: its resume and leave panels, the sound calls it makes and the events it sends. The
 * fixture boots to the start page, records the open and close events in order and empties the
 * sound log, so a test sees what it caused itself. Background trips go through the driver, keys
 * are dispatched on the stage, and most taps go through the pointer. A table of cases covers when
 * a trip must not open the resume panel.
 */
#include <gtest/gtest.h>

#include "ShellTestBed.h"
#include "runtime/input/PointerEvent.h"

namespace frybloom::shell_test {
namespace {

class LeaveDialog : public ShellTest {
 protected:
  void SetUp() override {
    bootToStart();
    ui = root->leaveui.get();
    // `t` is captured by value, because each listener must keep its own event name after the loop
    // has moved on.
    for (const char* t : {LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN, LeaveUi::EVENT_RESUME_CLOSE,
                          LeaveUi::EVENT_LEAVE_CLOSE})
      heard.push_back(ui->on(t, [this, t](fry::Event&) { events.push_back(t); }));
    // Tests compare the whole list of calls, so anything logged while booting has to go.
    sound.calls.clear();
  }
  void background() {
    driver.deactivate();
    driver.step();
  }
  void foreground() {
    driver.activate();
    driver.step();
  }
  // Both are needed: closing takes the dialog off the stage, so the visible flag alone would not
  // tell.
  bool shown() const { return ui->stage() && ui->visible(); }
  // Sends a real key press, side effects included, and tells whether a listener kept it from the
  // system. Some tests want only the effects and drop the result.
  bool prevented(int code) {
    fry::KeyEvent e(fry::ev::KEY_DOWN, code);
    driver.stage().dispatch(e);
    return e.isDefaultPrevented();
  }
  void press(const char* path) {
    auto* n = ui->findPath(path);
    // ASSERT leaves only this helper; the calling test goes on, marked as failed.
    ASSERT_TRUE(n) << path;
    driver.press(fry::HeadlessDriver::centerOf(*n));
    driver.step();
    driver.release(fry::HeadlessDriver::centerOf(*n));
    driver.step();
  }
  LeaveUi* ui = nullptr;
  std::vector<std::string> events;
  std::vector<fry::Handle> heard;
};

TEST_F(LeaveDialog, SizesFromTheStage) {
  // 1152 is nine tenths of the stage's 1280. The height agrees with the 1269 x 765 design at that
  // width: 765 * 1152 / 1269 = 694.47, without the fraction.
  EXPECT_EQ(ui->uiWidth(), 1152);
  EXPECT_EQ(ui->uiHeight(), 694);
  EXPECT_NEAR(ui->widthRatio(), 1152.0 / 1269, 1e-12);
  EXPECT_FALSE(ui->stage());
  EXPECT_FALSE(ui->resumeOn);
  EXPECT_FALSE(ui->backgroundMode);
}

TEST_F(LeaveDialog, BackgroundDuringPlayShowsTheResumePanelUntilTapped) {
  background();
  EXPECT_TRUE(ui->backgroundMode);
  EXPECT_TRUE(ui->resumeOn);
  EXPECT_TRUE(shown());
  // The last child is drawn on top, so nothing on the stage covers the dialog.
  EXPECT_EQ(driver.stage().getChildIndex(ui), driver.stage().numChildren() - 1);
  // Centred on the stage: (1280 - 1152) / 2 = 64 and (768 - 694) / 2 = 37.
  EXPECT_DOUBLE_EQ(ui->x(), 64);
  EXPECT_DOUBLE_EQ(ui->y(), 37);
  EXPECT_TRUE(ui->resumePanel()->visible());
  EXPECT_FALSE(ui->leavePanel()->visible());
  // Panels are drawn in the 1269 x 765 design space and scaled to the dialog's 1152 x 694.
  EXPECT_NEAR(ui->resumePanel()->scaleX() * LeaveUi::DESIGN_WIDTH, 1152, 0.5);
  EXPECT_NEAR(ui->resumePanel()->scaleY() * LeaveUi::DESIGN_HEIGHT, 694, 0.5);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll"}));
  EXPECT_EQ(events, (std::vector<std::string>{"LEAVEUI_RESUME_OPEN"}));

  // ASSERT, because the next line takes element 0.
  ASSERT_EQ(KorVant::placements().size(), 1u);
  const auto& p = KorVant::placements()[0];
  EXPECT_EQ(p.type, "horizontal");
  const double expected[] = {208.8, 416.4, 726.2, 244.9, 58.1, 10.9, 657.2, 225.0, 213.3};
  const double got[] = {p.x, p.y, p.width, p.height, p.contX, p.contY, p.contWidth, p.contHeight, p.thumbSize};
  // The expected values are rounded to one decimal and so up to 0.05 off, which the tolerance of
  // 0.06 covers.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(got[i], expected[i], 0.06) << i;

  foreground();
  EXPECT_FALSE(ui->backgroundMode);
  EXPECT_TRUE(ui->resumeOn);  // an open panel stays open
  // Coming back does not start the sound; closing the panel with a tap does.
  EXPECT_EQ(sound.count("play"), 0);
  driver.tap({640, 384});
  EXPECT_FALSE(ui->resumeOn);
  EXPECT_FALSE(ui->stage());
  EXPECT_EQ(sound.count("play"), 1);
  EXPECT_EQ(events.back(), "LEAVEUI_RESUME_CLOSE");
}

// `panel` is the expected outcome. `name` becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct BackgroundCase {
  const char* name;
  bool preloaderActive;
  bool promotionFlag;
  bool panel;
};

class BackgroundTable : public LeaveDialog, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundTable, DecidesTheResumePanel) {
  const auto& c = GetParam();
  root->preloaderActive = c.preloaderActive;
  root->chartBoostInterstitial = c.promotionFlag;
  background();
  EXPECT_EQ(ui->resumeOn, c.panel);
  EXPECT_FALSE(root->chartBoostInterstitial);  // cleared by one deactivation
  EXPECT_TRUE(ui->backgroundMode);
  foreground();
  // Unlike the promotion flag, which the trip itself clears, this one is put back by hand.
  root->preloaderActive = false;
  // A panel still open from the first trip would satisfy the last check by itself, so it is closed
  // first.
  if (ui->resumeOn) driver.tap({640, 384});
  background();  // the next trip shows the panel
  EXPECT_TRUE(ui->resumeOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackgroundTable,
                         ::testing::Values(BackgroundCase{"play", false, false, true},
                                           BackgroundCase{"advertOrPreloader", true, false, false},
                                           BackgroundCase{"promotionVisit", false, true, false},
                                           BackgroundCase{"both", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaveDialog, BackOverTheResumePanelSwitchesToLeaveAndNoKeepsTheSoundOff) {
  background();
  foreground();
  // From here the log must stay empty to the end: neither the switch to the leave panel nor "no"
  // may stop or start anything.
  sound.calls.clear();
  EXPECT_TRUE(prevented(fry::key::BACK));
  driver.step();
  EXPECT_FALSE(ui->resumeOn);
  EXPECT_TRUE(ui->leavePanel()->visible());
  EXPECT_FALSE(ui->resumePanel()->visible());
  EXPECT_TRUE(shown());
  press("leave_ui.leaveui_no");
  EXPECT_FALSE(ui->stage());
  EXPECT_TRUE(sound.calls.empty());
  EXPECT_EQ(events.back(), "LEAVEUI_LEAVE_CLOSE");
  EXPECT_FALSE(driver.runtime().app().exitRequested());
}

// The buttons of the start page that stand beside the panels.
TEST_F(LeaveDialog, ThePanelsBackdropTakesEveryPressBesideThem) {
  fry::Node* scene = rootChild("scene");
  ASSERT_TRUE(scene);
  // Each button is tried under both panels, the leave panel first.
  for (bool resume : {false, true}) {
    for (const char* name : {"privacy_mc", "language_mc", "more_mc"}) {
      fry::Node* button = scene->findPath(name);
      ASSERT_TRUE(button) << name;
      const fry::Point at = fry::HeadlessDriver::centerOf(*button);
      // Shows that a press at this point does reach the button while the dialog is closed; without
      // that, a count of zero later would prove nothing. The target may be a part inside the
      // button, hence `contains`.
      fry::Node* before = driver.stage().pointer().targetAt(at.x, at.y);
      ASSERT_TRUE(before && button->contains(before)) << name << ": the dialog is closed, the press is the button's";
      if (resume) ui->openResume();
      else ui->openLeave();
      ASSERT_TRUE(ui->backdrop());
      // Lowest in the dialog, so it takes the presses that the panels above it do not.
      EXPECT_EQ(ui->getChildIndex(ui->backdrop()), 0);
      // Measured in stage coordinates: the backdrop must cover the full stage although the dialog
      // itself starts at 64, 37.
      fry::Rect cover = ui->backdrop()->getBounds(nullptr);
      EXPECT_DOUBLE_EQ(cover.x, 0);
      EXPECT_DOUBLE_EQ(cover.y, 0);
      EXPECT_DOUBLE_EQ(cover.w, 1280);
      EXPECT_DOUBLE_EQ(cover.h, 768);
      int pressed = 0;
      fry::Handle heardPress = button->on(fry::ev::MOUSE_DOWN, [&](fry::Event&) { ++pressed; });
      driver.tap(at);
      driver.step();
      EXPECT_EQ(pressed, 0) << name;
      // A tap beside the resume card resumes too; the leave panel stays until it is answered.
      EXPECT_EQ(shown(), !resume) << name;
      // The listener refers to the local `pressed`, so it has to go before this turn of the loop
      // ends.
      heardPress.cancel();
      // The tap should already have closed the resume panel, while the leave panel is still
      // waiting for its answer. Either way the next turn needs a closed dialog.
      if (resume && ui->stage()) driver.tap(fry::HeadlessDriver::centerOf(*ui->resumePanel()));
      else if (!resume) press("leave_ui.leaveui_no");
      ASSERT_FALSE(ui->stage());
    }
  }
}

// Only the keys that stand for the device's own turn the sound off; typing keys do nothing.
TEST_F(LeaveDialog, TypingKeysLeaveTheSoundAlone) {
  for (int code : {int('a'), int('Z'), fry::key::SPACE, fry::key::ENTER, 0x4000004F /* an arrow */}) {
    prevented(code);
    EXPECT_TRUE(sound.calls.empty()) << code;
    EXPECT_FALSE(shown()) << code;
  }
  for (int code : {fry::key::VOLUME_UP, fry::key::VOLUME_DOWN, fry::key::VOLUME_MUTE, fry::key::MEDIA_PLAY_PAUSE,
                   fry::key::MEDIA_STOP, fry::key::MEDIA_NEXT, fry::key::MEDIA_PREVIOUS, fry::key::MEDIA_REWIND,
                   fry::key::MEDIA_FAST_FORWARD}) {
    sound.calls.clear();
    // The key is not held back, so the system can still act on it.
    EXPECT_FALSE(prevented(code)) << code;
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll"})) << code;
    EXPECT_FALSE(shown()) << code;
  }
}

TEST_F(LeaveDialog, KeysOfTheTable) {
  EXPECT_TRUE(prevented(fry::key::ESCAPE));  // the desktop's back key
  EXPECT_TRUE(ui->leavePanel()->visible());
  press("leave_ui.leaveui_no");
  // MENU opens the leave panel as a back key does but is not held back; SEARCH below opens
  // nothing.
  EXPECT_FALSE(prevented(fry::key::MENU));  // passed on to the system
  EXPECT_TRUE(shown());
  press("leave_ui.leaveui_no");
  EXPECT_FALSE(prevented(fry::key::SEARCH));
  EXPECT_FALSE(shown());
  EXPECT_TRUE(sound.calls.empty());
  prevented(fry::key::VOLUME_DOWN);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll"}));
}

TEST_F(LeaveDialog, YesEndsTheApplication) {
  prevented(fry::key::BACK);
  press("leave_ui.leaveui_yes");
  EXPECT_TRUE(driver.runtime().app().exitRequested());
}

TEST_F(LeaveDialog, OpeningAgainDoesNotRegisterTheButtonsTwice) {
  // If each opening added another listener to the button, the three rounds would send 1 + 2 + 3 =
  // 6 close events instead of 3.
  for (int i = 0; i < 3; ++i) {
    prevented(fry::key::BACK);
    press("leave_ui.leaveui_no");
  }
  int closes = 0;
  for (const auto& e : events) closes += e == "LEAVEUI_LEAVE_CLOSE";
  EXPECT_EQ(closes, 3);
}

TEST_F(LeaveDialog, ExitingTurnsSoundOff) {
  // The event is only queued here; the step after it delivers it.
  driver.stage().pointer().queue({fry::PointerRouter::Kind::Exiting});
  driver.step();
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll"}));
}

class LeaveDialogWithAdverts : public ShellTest {};

TEST_F(LeaveDialogWithAdverts, TheBannerHidesWhileTheDialogIsUp) {
  bootToStart(true);
  // Hiding and showing the banner log the same line, so the log is emptied before each action to
  // tell the two apart.
  log.clear();
  root->leaveui->openLeave();
  EXPECT_TRUE(logged("[AdMob] Toggle visibility."));
  log.clear();
  // Sent straight to the button, so the dialog must close within the call, without a frame being
  // run.
  root->leaveui->findPath("leave_ui.leaveui_no")->dispatch(fry::ev::MOUSE_DOWN);
  EXPECT_FALSE(root->leaveui->stage());
  EXPECT_TRUE(logged("[AdMob] Toggle visibility."));
}

}  // namespace
}  // namespace frybloom::shell_test
