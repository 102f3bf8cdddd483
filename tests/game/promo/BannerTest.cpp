// Banner slots: the geometry arithmetic and the carousel's timing (the gate before a link: LinkGateTest).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/localization/LocKORVANT.h"
#include "game/promo/Banner.h"
#include "game/promo/BannerLayout.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextItems.h"
#include "tests/game/promo/PromoTestBed.h"

namespace frybloom::promo_test {
namespace {

using nlohmann::json;

// The 248 by 724 content area computed for the upright slot is the input of the icon and carousel
// checks further down, with its long side given first.
TEST(BannerGeometry, SlotsAndThreeIconRows) {
  auto g = banner::slotGeometry(400, 135);
  EXPECT_TRUE(g.horizontal);
  EXPECT_EQ((std::vector<double>{g.contX, g.contY, g.contWidth, g.contHeight, g.thumbSize}),
            (std::vector<double>{32, 6, 362, 124, 117}));
  auto v = banner::slotGeometry(270, 800);
  EXPECT_FALSE(v.horizontal);
  EXPECT_EQ((std::vector<double>{v.contX, v.contY, v.contWidth, v.contHeight, v.thumbSize}),
            (std::vector<double>{12, 64, 248, 724, 235}));

  struct Case {
    double thumbIn, thumb, separation;
    double x0, x1, x2, y;
  } cases[] = {
      {235, 235, 4.75, 4.75, 244.5, 484.25, 6.5},
      {0, 719.0 / 3, 1.25, 1.25, 1.25 + 719.0 / 3 + 1.25, 1.25 + 2 * (719.0 / 3 + 1.25), (248 - 719.0 / 3) / 2},
  };
  // Three icons leave four equal gaps on the long side. Icons of 235 take 705 of 724, so each gap
  // is 19 / 4 = 4.75 and the second icon starts at 4.75 + 235 + 4.75 = 244.5. With no size given,
  // the icons share 719 and leave gaps of 1.25. Across the slot they are centred: (248 - 235) / 2
  // = 6.5.
  for (const auto& c : cases) {
    auto fit = banner::fitThumbs(true, 724, 248, c.thumbIn);
    EXPECT_NEAR(fit.thumb, c.thumb, 1e-9);
    EXPECT_NEAR(fit.separation, c.separation, 1e-9);
    auto spots = banner::iconSpots(true, 724, 248, fit);
    EXPECT_NEAR(spots[0].x, c.x0, 1e-9);
    EXPECT_NEAR(spots[1].x, c.x1, 1e-9);
    EXPECT_NEAR(spots[2].x, c.x2, 1e-9);
    EXPECT_NEAR(spots[0].y, c.y, 1e-9);
  }
  auto left = banner::carouselPlace(false, -1, 800, 270, 724, 248);
  auto mid = banner::carouselPlace(false, 0, 800, 270, 724, 248);
  EXPECT_NEAR(left.scaleX, 248 * 1.15 / 240, 1e-12);
  EXPECT_NEAR(left.x, 290 * left.scaleX / 2, 1e-9);
  EXPECT_EQ(mid.x, 400);
}

// A missing file gives an empty string rather than an error here, so it shows up later as an
// answer that cannot be read.
std::string content(const std::string& name) {
  std::ifstream in(std::string(FRY_TEST_FIXTURES) + "/../../content/promo/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Carousel : public ::testing::Test {
 protected:
  // The order matters: the auth answer brings the banner data, show() only schedules the
  // placement, and the 100 ms step carries it out. Before that step there is no carousel to fetch.
  // A failed assertion here keeps the test body from running with a null c.
  void SetUp() override {
    loadPromoAssets();
    slot = fry::make<fry::Sprite>();
    bed.driver.stage().addChild(slot);
    bed.start();
    bed.answer("getAuth/index", content("auth.json"));
    KorVant::show("horizontal", 208.8, 416.4, 726.2, 244.9, *slot, 58.1, 10.9, 657.2, 225.0, 213.3);
    bed.driver.stepMs(100);
    c = banner::carousel();
    ASSERT_NE(c, nullptr);
  }
  std::string name() { return c->child<fry::TextField>("txt")->text(); }
  PromoBed bed;
  std::shared_ptr<fry::Sprite> slot;
  McKorvantBanner* c = nullptr;
};

TEST_F(Carousel, AdvancesEveryFiveSecondsAndPausesAfterAnArrow) {
  EXPECT_EQ(name(), "CUPCAKE CORNER");
  EXPECT_EQ(bed.count("sendData/impression"), 1u);
  bed.driver.stepMs(5000);
  EXPECT_EQ(c->entry(), 1);
  // Two of the five seconds are used up before the arrow is tapped, which leaves the three that
  // must still run after the pause.
  bed.driver.stepMs(2000);
  auto* right = c->getChildByName("btnRight");
  bed.driver.tap(fry::HeadlessDriver::centerOf(*right));
  bed.driver.step();
  EXPECT_EQ(c->entry(), 2);  // at once
  bed.driver.stepMs(7900);
  EXPECT_EQ(c->entry(), 2);
  bed.driver.stepMs(200);  // 5 s of pause, then the 3 s still to go
  EXPECT_EQ(c->entry(), 3);
  // Forty seconds take the carousel past its last entry and round again, while the count stays at
  // five.
  for (int i = 0; i < 8; ++i) bed.driver.stepMs(5000);
  // Once per entry per build, however often it comes round.
  EXPECT_EQ(bed.count("sendData/impression"), 5u);
}

}  // namespace
}  // namespace frybloom::promo_test
