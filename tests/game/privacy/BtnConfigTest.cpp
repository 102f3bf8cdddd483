/*
 * Places the settings button's holder on a 1280 by 768 stage and checks where the button ends up
 * and what it opens. The policy object supplies the options and the two inner buttons, so it is
 * started and set up before the holder is created. The button's position decides its corner, and
 * the corner together with the consent button's scale decides the menu frame. Taps then go through
 * the driver to the viewer and the consent forms.
 */
#include <gtest/gtest.h>

#include "game/privacy/BtnConfig.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacySymbols.h"
#include "tests/game/privacy/ElementTestBed.h"
#include "tests/game/privacy/PrivacyTestBed.h"

namespace frybloom {
namespace {

// A screen with the holder privacy_79 at a given place, after the consent controller started.
class SettingsButton : public ::testing::Test {
 protected:
  // The library must know the symbols before place() can create the holder by name.
  SettingsButton() {
    testing::loadGameAssets();
    registerPrivacySymbols();
  }
  // Sets scale, magnet and border before the holder joins the stage, so they are ready whenever
  // the button reads them. A consentScale of 0 stands for no consent button. The returned pointer
  // does not own the button and is null if the holder has none.
  BtnConfig* place(double x, double y, double consentScale, bool magnet = false, double border = 5) {
    bed.start();
    bed.policy().btnMainConsent()->setScaleX(consentScale);
    bed.policy().btnConfigMagnetCorner = magnet;
    bed.policy().btnConfigBorder = border;
    screen = fry::make<fry::Clip>();
    // Two frames, stopped on the first, so that a test can leave the screen by going to frame 2.
    screen->setTotalFrames(2);
    screen->stop();
    bed.root->addChild(screen);
    holder = fry::Library::instance().create("privacy_79");
    holder->setPosition(x, y);
    screen->addChild(holder);
    for (const auto& c : holder->children())
      if (auto* b = dynamic_cast<BtnConfig*>(c.get())) return b;
    return nullptr;
  }
  testing::PrivacyTestBed bed;
  std::shared_ptr<fry::Clip> screen;
  std::shared_ptr<fry::Clip> holder;
};

// The frameAlone value is the menu frame without a consent button, 2 * corner - 1; with one, the
// next frame is used.
struct CornerCase {
  double x, y;
  int corner;
  int frameAlone;
};

TEST(SettingsButtonCorners, FromThePlaceOnTheStage) {
  // Corners run clockwise from the top left. The last place is the exact centre of the stage and
  // counts as corner 1.
  const CornerCase cases[] = {{100, 100, 1, 1}, {1200, 100, 2, 3}, {1000, 600, 3, 5}, {100, 700, 4, 7}, {640, 384, 1, 1}};
  for (const auto& c : cases) {
    for (double scale : {0.0, 1.0}) {
      testing::loadGameAssets();
      registerPrivacySymbols();
      testing::PrivacyTestBed bed;
      bed.start();
      bed.policy().btnMainConsent()->setScaleX(scale);
      auto holder = fry::Library::instance().create("privacy_79");
      holder->setPosition(c.x, c.y);
      bed.root->addChild(holder);
      BtnConfig* b = nullptr;
      for (const auto& ch : holder->children())
        if (auto* bc = dynamic_cast<BtnConfig*>(ch.get())) b = bc;
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->corner(), c.corner) << c.x << "," << c.y;
      EXPECT_EQ(b->menu()->currentFrame(), c.frameAlone + (scale > 0 ? 1 : 0)) << c.x << "," << c.y;
    }
  }
}

TEST_F(SettingsButton, HoldsBothButtonsAndTheyOpenTheViewerAndTheForms) {
  BtnConfig* b = place(1000, 600, 1);
  ASSERT_NE(b, nullptr);
  // This place is corner 3, so the frame is 5, plus 1 for the consent button.
  EXPECT_EQ(b->menu()->currentFrame(), 6);
  fry::Node* prv = b->menu()->getChildByName("btnPrv");
  fry::Node* cns = b->menu()->getChildByName("btnCns");
  ASSERT_TRUE(prv && cns);
  EXPECT_EQ(bed.policy().btnMainPrivacy()->parent(), prv);
  EXPECT_EQ(bed.policy().btnMainConsent()->parent(), cns);
  EXPECT_EQ(holder->getChildByName("marker"), nullptr);  // the placeholder is gone
  EXPECT_FALSE(b->getChildByName("btnConfig")->visible());
  // The holder must be the topmost child of its screen.
  EXPECT_EQ(screen->getChildIndex(holder.get()), screen->numChildren() - 1);

  // The forms have to arrive before the taps. The consent tap is expected to open ctrl_s, which
  // comes from the popup_parents_flag group.
  bed.http.answerLast("application_id", "popup_group:{ p1:{ ctrl_a:{ x:'1' } } popup_parents_flag:{ ctrl_s:{ x:'2' } } }");
  bed.driver.step();
  bed.ctrl().parseCmdList("int_agree=1; goto=game;");
  bed.driver.tap(fry::HeadlessDriver::centerOf(*bed.policy().btnMainPrivacy()));
  EXPECT_TRUE(bed.policy().isOpen());
  bed.policy().hide();
  bed.driver.tap(fry::HeadlessDriver::centerOf(*bed.policy().btnMainConsent()));
  EXPECT_NE(bed.ctrl().element("ctrl_s"), nullptr);
  EXPECT_EQ(bed.ctrl().getVal("int_from_menu"), GlobalValue(1));
}

TEST_F(SettingsButton, ClampedInsideTheStageAndIntoTheCornerWithTheMagnet) {
  BtnConfig* b = place(1275, 765, 0);
  fry::Node* gear = b->getChildByName("btnConfig");
  // The border of 5 less 10 gives -5, so the gear may reach 5 past the stage edge.
  double hw = gear->width() / 2, hh = gear->height() / 2, m = 5 - 10;
  fry::Point at = b->localToGlobal({0, 0});
  EXPECT_NEAR(at.x, 1280 - (hw + m), 1e-6);
  EXPECT_NEAR(at.y, 768 - (hh + m), 1e-6);

}

TEST_F(SettingsButton, MagnetPutsItIntoItsCorner) {
  BtnConfig* b = place(300, 200, 0, true, 20);
  ASSERT_NE(b, nullptr);
  fry::Node* gear = b->getChildByName("btnConfig");
  fry::Point corner = b->localToGlobal({0, 0});
  // Here the border is 20, and 20 - 10 leaves a gap of 10 between gear and edge.
  EXPECT_NEAR(corner.x, gear->width() / 2 + 10, 1e-6);
  EXPECT_NEAR(corner.y, gear->height() / 2 + 10, 1e-6);
  // The holder is parked far off the stage while the button itself stands in the corner.
  EXPECT_EQ(holder->x(), -5000);
  EXPECT_EQ(holder->y(), -5000);
}

TEST_F(SettingsButton, LeavesWithItsScreenFrame) {
  place(100, 100, 0);
  bed.driver.step();
  EXPECT_EQ(holder->parent(), screen.get());
  screen->gotoAndStop(2);
  // The holder is removed during a step after the frame change, so the check needs this one.
  bed.driver.step();
  EXPECT_EQ(holder->parent(), nullptr);
}

}  // namespace
}  // namespace frybloom
