/*
 * Checks the show page from two sides. ShowPage decorates a plate through real taps, follows it to
 * the page and compares clips, stored data, pixels and the saved photo. ShowPageAdverts puts the
 * advertising controller and the second network on fakes and checks what opening the page asks of
 * them, and what that does to the next trip to the background. Both work on the real root, so its
 * ID, flags and controllers carry over between visits unless a test resets them.
 */
#include <cmath>
#include <fstream>
#include <set>

#include "game/decor/PlateCamera.h"
#include "game/decor/PlatePicture.h"
#include "game/ads/AdId.h"
#include "game/decor/UIShowPage.h"
#include "game/shell/BootUp.h"
#include "game/shell/ConsentBridge.h"
#include "game/shell/GameData.h"
#include "game/shell/LeaveUi.h"
#include "runtime/net/Image.h"
#include "tests/game/ads/FakeAdverts.h"
#include "tests/game/decor/DecorTestBed.h"

namespace frybloom::scene_test {
namespace {

// Keeps the picture and placement of the plate as the decoration step drew it, for comparison
// after that scene is gone.
class ShowPage : public DecorTest {
 protected:
  // A plate decorated by hand on the decoration step, handed over by its next button.
  void decorateAndLeave(int id) {
    decorate(id);
    // An item's name carries its kind and number: o_2_5 is read back later as topping 5 on d2, and
    // o_1_8 as glaze 8 on d3.
    pickItem("o_1_2");
    pickItem("o_2_5");
    pressAt(onDonut(1));
    pressAt(onDonut(2));
    pressAt(onDonut(3));  // d3 selected, topped
    pickItem("o_1_8");
    pickItem("i4");
    // This point and the last one on the same donut are only a twentieth of its width apart, so
    // the two stickers overlap and their stacking order shows in the picture.
    pressAt(onDonut(1, 0.2));
    pickItem("i7");
    pressAt(onDonut(4, 0.25));
    pressAt(onDonut(1, 0.25));  // overlaps the flower: stacked above it
    for (int n = 1; n <= 4; ++n) donut(n).setFilters({});  // the glow is the step's, not the plate's
    runMs(700);                 // the good-job burst is over
    // Taken before the next button, which replaces the scene and its plate.
    stepPicture = pictureOf(part("disk_mc"));
    stepPlate = {part("disk_mc").x(), part("disk_mc").y(), part("disk_mc").scaleX()};
    tapOn("next_mc");
    ASSERT_EQ(requested.back(), "show");
    runMs(1200);  // the fade
  }
  std::optional<fry::net::Image> stepPicture;
  struct {
    double x, y, scale;
  } stepPlate{};
};

// Relies on the stickers' layer being the plate's last child. The result runs from the bottom
// sticker to the top, so comparing it with GameData::iconData checks the stacking as well as the
// places. A child that is no clip makes the cast throw.
std::vector<IconData> stickersOf(fry::Clip& plate) {
  std::vector<IconData> out;
  auto& layer = *plate.children().back();
  for (const auto& c : layer.children()) out.push_back({c->x(), c->y(), dynamic_cast<fry::Clip&>(*c).currentFrame()});
  return out;
}

TEST_F(ShowPage, RebuildsThePlateAsDecorated) {
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    decorateAndLeave(id);
    ASSERT_EQ(scene().symbolName(), "UIShowPage");
    fry::Clip& plate = clip("disk_mc");
    EXPECT_EQ(plate.currentFrame(), id);
    EXPECT_EQ(stickersOf(plate), GameData::iconData);
    for (int n = 1; n <= 4; ++n) {
      // donutsData is looked up by donut number, from 1, unlike the album's donuts, where d1 is at
      // index 0.
      EXPECT_EQ(glaze(n), GameData::donutsData[n]->glaze);
      EXPECT_EQ(topping(n), GameData::donutsData[n]->topping);
    }
    // Fixed numbers as well, because the loop above would also pass if the page and GameData were
    // wrong in the same way.
    EXPECT_EQ(glaze(3), 8);
    EXPECT_EQ(topping(2), 5);
    EXPECT_EQ(topping(4), 9) << "an undecorated donut shows plain";
    auto kept = PlateAlbum::app().plates();
    // The album is not cleared between the rounds, so it holds one plate after recipe 1 and two
    // after recipe 2, the newest first.
    ASSERT_EQ(kept.size(), std::size_t(id)) << "every plate shown is kept";
    EXPECT_EQ(kept[0].plate, PlateDecoration::fromGameData(id));
    snap("show-" + std::to_string(id) + "-00-plate");
    // Put where the decoration step had it, the plate draws the same pixels.
    plate.setPosition(stepPlate.x, stepPlate.y);
    plate.setScale(stepPlate.scale);
    auto shown = pictureOf(plate);
    ASSERT_TRUE(stepPicture && shown);
    // Equal sizes are required first, since the loop reads both pictures at the same coordinates.
    ASSERT_EQ(shown->width, stepPicture->width);
    ASSERT_EQ(shown->height, stepPicture->height);
    int differ = 0;
    for (int y = 0; y < shown->height; ++y)
      for (int x = 0; x < shown->width; ++x) differ += shown->pixel(x, y) != stepPicture->pixel(x, y);
    EXPECT_EQ(differ, 0);
    show("start");
    // Otherwise the "show" of this round could satisfy the check in decorateAndLeave() in the
    // next.
    requested.clear();
  }
}

// Sends the click to the node itself with no hit test, so whatever lies over it on the stage does
// not matter.
void tapDirectly(fry::Node& n) {
  fry::Event tap(fry::ev::CLICK);
  n.dispatch(tap);
}

TEST_F(ShowPage, ReachedWithoutDecoratingShowsPlainDonuts) {
  root->ID = 2;
  show("show");
  // Glaze and topping in one number: 9 and 9, both plain, give 99.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(glaze(n) * 10 + topping(n), 99);
  EXPECT_TRUE(stickersOf(clip("disk_mc")).empty());
}

TEST_F(ShowPage, TheSwitchStartsTheOtherRecipeOnEveryTap) {
  struct Case {
    int id;
    int bcFrame;
    std::vector<std::string> asked;
    int idAfter;
  };
  // From recipe 1 the first tap asks for game1 and sets ID to 2; the second asks for step1 and
  // sets it back to 1. From recipe 2 the same two requests come in the other order.
  const Case cases[] = {{1, 2, {"game1", "step1"}, 1}, {2, 1, {"step1", "game1"}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    requested.clear();
    root->ID = c.id;
    show("start");
    show("show");
    EXPECT_EQ(clip("bc").currentFrame(), c.bcFrame);
    EXPECT_TRUE(part("bc").buttonMode());
    tapOn("bc");
    // 3 minus the ID gives the other recipe: 1 becomes 2 and 2 becomes 1.
    EXPECT_EQ(root->ID, 3 - c.id);
    tapDirectly(part("bc"));  // the fade's cover would take a finger's second tap
    EXPECT_EQ(requested, c.asked);
    EXPECT_EQ(root->ID, c.idAfter);
    runMs(1200);  // the fades
  }
}

TEST_F(ShowPage, TheReplayButtonGoesAtItsTap) {
  show("show");
  EXPECT_EQ(part("replay_mc.label_mc.txt").mouseEnabled(), false);
  // Remembered before the tap, because the button is gone afterwards and could no longer be looked
  // up.
  fry::Point at = centre("replay_mc");
  driver.tap(at);
  EXPECT_EQ(requested, std::vector<std::string>{"start"});
  EXPECT_EQ(scene().findPath("replay_mc"), nullptr);
  // A second tap on the same spot must find nothing, so the list of requests stays at one.
  driver.tap(at);
  EXPECT_EQ(requested, std::vector<std::string>{"start"});
}

TEST_F(ShowPage, TheCameraSavesAPictureOfThePlateWithItsStickers) {
  decorateAndLeave(1);
  // Measured before the photo is taken; the size of the saved file is checked against it below.
  fry::Rect plate = box("disk_mc");
  ASSERT_TRUE(fullyOnStage(box("camera_mc")));
  EXPECT_GE(box("camera_mc").w, 64);
  EXPECT_FALSE(box("camera_mc").intersects(box("bc")));
  EXPECT_FALSE(box("camera_mc").intersects(box("replay_mc")));
  tapOn("camera_mc");
  PlateCamera* cam = sceneAs<UIShowPage>().camera();
  ASSERT_TRUE(cam->lastSaved());
  EXPECT_EQ(cam->lastSaved()->parent_path(), folder.path() / "pictures" / "Frybloom");
  EXPECT_TRUE(part("flash_mc").visible());
  EXPECT_TRUE(part("saved_txt").visible());
  ASSERT_NE(scene().getChildByName("photo"), nullptr) << "the picture flies into the album";
  runMs(200);
  snap("show-01-camera-flying");
  runMs(1000);
  EXPECT_FALSE(part("flash_mc").visible());
  EXPECT_EQ(scene().getChildByName("photo"), nullptr);
  EXPECT_FALSE(cam->busy());

  std::ifstream in(*cam->lastSaved(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  auto png = fry::net::decodeImage(bytes);
  ASSERT_TRUE(png);
  // The edges round outwards so that partly covered pixels are kept: a plate from 100.4 to 500.2
  // would give 501 - 100 = 401 pixels.
  EXPECT_EQ(png->width, int(std::ceil(plate.right()) - std::floor(plate.x)));
  EXPECT_EQ(png->height, int(std::ceil(plate.bottom()) - std::floor(plate.y)));
  // Not blank: the plate's white, the donuts' brown outline and the glazes are all there.
  std::set<std::uint32_t> colours;
  // Every third pixel of every third row, about a ninth of the picture, is enough to count
  // colours.
  for (int y = 0; y < png->height; y += 3)
    for (int x = 0; x < png->width; x += 3) colours.insert(png->pixel(x, y));
  EXPECT_GT(colours.size(), 50u);
  EXPECT_TRUE(colours.count(0xFFFFFFFF)) << "the plate's white";

  // A second picture in the same second is a new file beside the first.
  auto first = *cam->lastSaved();
  tapOn("camera_mc");
  ASSERT_TRUE(cam->lastSaved());
  EXPECT_NE(*cam->lastSaved(), first);
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(*cam->lastSaved()));
}

// The page with the advertising controller on stand-ins that record what they are asked: consent known,
// a banner loaded and showing, and the second network's plugin the root holds once it is ready.
class ShowPageAdverts : public DecorTest {
 protected:
  ShowPageAdverts() {
    // The answers have to be in place before BootUp::init() runs.
    consent->values = {{"int_agree", 1}, {"int_iba", 1}, {"int_coppa", 0}, {"int_coppa_eu", 0}};
    setConsentBridge(consent);
    BootUp::resetForTests();
    AdId::resetForTests();
    BootUp::init();
    // Gives up after ten frames without failing, since a constructor cannot use ASSERT;
    // withAdverts() makes that check.
    for (int i = 0; i < 10 && !BootUp::instance().isInit(); ++i) driver.step();
  }
  // Runs before the base destructors, while the root may still be there. The controllers the root
  // holds go first, then the process-wide state and the consent bridge.
  ~ShowPageAdverts() override {
    if (root) {
      root->adMob.reset();
      root->chartBoost.reset();
      root->leaveui.reset();
    }
    BootUp::resetForTests();
    AdId::resetForTests();
    setConsentBridge(nullptr);
  }
  // The controller as the root holds it, its banner up at the bottom when adverts work here.
  void withAdverts(bool supported) {
    ASSERT_TRUE(BootUp::instance().isInit());
    adverts->supported = supported;
    // The port is filled before the controller is created. After that the order matters too: the
    // fake banner refuses to show until finishLoad() has made it exist.
    ports::installed().adverts = adverts;
    root->adMob = AdMobAsV3::create(driver.stage(), "ca-app-pub-1111111111111111/2222222222",
                                    "ca-app-pub-1111111111111111/3333333333");
    // Without support the root still holds a controller, but no banner is ever asked for or
    // loaded.
    if (!supported) return;
    root->adMob->showAdBottom();
    adverts->banner->finishLoad();
    root->adMob->setVisibility(true);
    ASSERT_TRUE(adverts->banner->visible);
    ASSERT_TRUE(root->adMob->bannerVisible());
  }
  std::shared_ptr<MemoryConsent> consent = std::make_shared<MemoryConsent>();
  std::shared_ptr<ads_test::FakeAdverts> adverts = std::make_shared<ads_test::FakeAdverts>();
  std::shared_ptr<ads_test::FakeChartboost> network = std::make_shared<ads_test::FakeChartboost>();
};

TEST_F(ShowPageAdverts, OpeningThePageHidesTheBannerAndAsksTheSecondNetworkOnce) {
  struct Case {
    const char* what;
    bool controller, supported, networkReady;
    std::vector<std::string> shown;  // interstitials asked of the second network
    bool flag;                       // the root's chartBoostInterstitial
    bool bannerUp;
  } cases[] = {
      {"adverts and the second network ready", true, true, true, {"Default"}, true, false},
      // Not ready (for example with interest-based adverts off): nothing shows, the flag is set all the same.
      {"the second network not ready", true, true, false, {}, true, false},
      {"no adverts on this device", true, false, true, {}, false, true},
      {"no advertising controller", false, false, true, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old controller goes before the fakes are replaced, and new fakes start each case with
    // empty records and no shows counted.
    root->adMob.reset();
    root->chartBoostInterstitial = false;
    adverts = std::make_shared<ads_test::FakeAdverts>();
    network = std::make_shared<ads_test::FakeChartboost>();
    if (c.controller) withAdverts(c.supported);
    root->chartBoost = c.networkReady ? network : nullptr;
    show("show");
    ASSERT_EQ(scene().symbolName(), "UIShowPage");
    EXPECT_EQ(network->shown, c.shown);
    EXPECT_EQ(root->chartBoostInterstitial, c.flag);
    if (c.supported) {
      EXPECT_EQ(adverts->banner->visible, c.bannerUp) << "the banner view itself";
    }
    if (root->adMob) {
      // With adverts unsupported the controller still answers true, though no banner was loaded:
      // the page has left its visibility alone.
      EXPECT_EQ(root->adMob->bannerVisible(), c.bannerUp);
    }
    EXPECT_EQ(adverts->interstitial->shows, 0) << "the page shows no AdMob interstitial";
    // Asked at the opening only: staying, tapping the plate and the frames after ask nothing more.
    runMs(3000);
    tapOn("disk_mc");
    EXPECT_EQ(network->shown, c.shown);
    EXPECT_EQ(root->chartBoostInterstitial, c.flag);
    show("start");
  }
}

TEST_F(ShowPageAdverts, EveryVisitOfThePageAsksAgain) {
  withAdverts(true);
  root->chartBoost = network;
  // The same fake serves both visits, so its record grows by one "Default" each time. Two entries
  // after the second visit mean that each opening asked exactly once.
  for (int visit = 1; visit <= 2; ++visit) {
    show("show");
    EXPECT_EQ(network->shown, std::vector<std::string>(visit, "Default"));
    tapOn("replay_mc");
    EXPECT_EQ(requested, std::vector<std::string>(visit, "start"));
    runMs(1200);  // the fade to the start page
    EXPECT_FALSE(root->adMob->bannerVisible()) << "hidden until the root or the leave dialog shows it again";
  }
}

TEST_F(ShowPageAdverts, WithTheSecondNetworkNotReadyTheNextTripAwayShowsNoResumePanelButTheOneAfterDoes) {
  withAdverts(true);
  // The leave dialog has to exist before the app is deactivated, because it is what reads and
  // clears the flag.
  root->leaveui = LeaveUi::create(driver.stage(), *root);
  show("show");
  ASSERT_TRUE(root->chartBoostInterstitial);
  driver.deactivate();
  driver.step();
  EXPECT_FALSE(root->leaveui->resumeOn);
  EXPECT_FALSE(root->chartBoostInterstitial) << "the leave dialog clears the flag";
  driver.activate();
  driver.step();
  // The first trip used up the flag, so this second one is treated as an ordinary departure and
  // the resume panel comes up.
  driver.deactivate();
  driver.step();
  EXPECT_TRUE(root->leaveui->resumeOn);
}

}  // namespace
}  // namespace frybloom::scene_test
