/*
 * Opens the album from the start page's button and works through it as a player would: scrolling,
 * enlarging a plate, taking its picture and closing. Plates are put straight into PlateAlbum, and
 * the clips on the page are then compared with what the album returns. The damaged-store test
 * looks at the page with nothing to list.
 */
#include <fstream>

#include "game/decor/AlbumPage.h"
#include "game/decor/PlateCamera.h"
#include "tests/game/decor/DecorTestBed.h"
#include "tests/support/FingertipTargets.h"

namespace frybloom::scene_test {
namespace {

class Album : public DecorTest {
 protected:
  // Varied but predictable plates: recipes alternate between 1 and 2, and the remainders keep
  // frames within 1 to 8, with 9 for a plain part. For i = 6 the recipe is 1 and the first donut
  // has glaze 7 and topping 2.
  void keepPlates(int n) {
    for (int i = 0; i < n; ++i) {
      PlateDecoration p;
      p.recipe = 1 + i % 2;
      p.donuts = {{{1 + i % 8, 1 + (i + 3) % 8}, {1 + (i + 1) % 8, 9}, {9, 1 + (i + 5) % 8}, {1 + (i + 2) % 8, 1 + i % 8}}};
      p.icons = {{-420, 40, 1 + i % 8}, {-200, 380, 1 + (i + 4) % 8}};
      PlateAlbum::app().keep(p, i);
    }
  }
  // Throws instead of asserting because it returns a reference, and ASSERT macros work only in
  // functions that return void.
  AlbumPage& openAlbum() {
    show("start");
    driver.step();
    tapOn("album_mc");
    auto* album = dynamic_cast<AlbumPage*>(scene().getChildByName("album"));
    if (!album) throw std::runtime_error("the album did not open");
    driver.step();
    return *album;
  }
};

TEST_F(Album, TheStartPageButtonOpensTheKeptPlatesNewestFirstAndCloses) {
  show("start");
  ASSERT_TRUE(fullyOnStage(box("album_mc"))) << "on the start page";
  EXPECT_FALSE(box("album_mc").intersects(box("more_mc")));
  keepPlates(7);
  AlbumPage& album = openAlbum();
  EXPECT_EQ(album.shownPlates(), 7u);
  EXPECT_FALSE(part("album.empty_mc").visible());
  fry::Clip& newest = clip("album.list_mc.plate1.disk_mc");
  auto kept = PlateAlbum::app().plates();
  EXPECT_EQ(newest.currentFrame(), kept[0].plate.recipe);
  EXPECT_EQ(dynamic_cast<fry::Clip&>(*newest.findPath("d1.o_1")).currentFrame(), kept[0].plate.donuts[0].glaze);
  // The stickers' layer is the plate's last child; keepPlates() gives each plate two.
  EXPECT_EQ(newest.children().back()->children().size(), 2u) << "its stickers";
  snap("album-00-list");
  fry::test::expectFingertipTargets(driver.stage(), "album");

  // Scrolled by the finger, within the list.
  fry::Point from{640, 600};
  // The finger travels 400 up, further than the list can go, so the list must stop exactly at its
  // limit, which is negative.
  driver.drag(from, {640, 200}, 10);
  EXPECT_DOUBLE_EQ(part("album.list_mc").y(), album.scrollLimit());
  EXPECT_LT(album.scrollLimit(), 0);
  EXPECT_FALSE(part("album.big_mc").visible()) << "a scroll is not a tap";
  snap("album-01-scrolled");
  driver.drag({640, 200}, {640, 700}, 10);
  EXPECT_DOUBLE_EQ(part("album.list_mc").y(), 0);
  // And by a mouse wheel, half a row a notch, within the same limits.
  driver.wheel(from, -1);
  EXPECT_DOUBLE_EQ(part("album.list_mc").y(), -AlbumPage::kRowHeight / 2);
  // Twenty notches would be ten rows, so this checks the clamp and not the step.
  driver.wheel(from, -20);
  EXPECT_DOUBLE_EQ(part("album.list_mc").y(), album.scrollLimit());
  driver.wheel(from, 20);
  EXPECT_DOUBLE_EQ(part("album.list_mc").y(), 0);

  // A plate shown big, and kept as a picture.
  tapOn("album.list_mc.plate2");
  ASSERT_TRUE(part("album.big_mc").visible());
  // Clip names count from 1 and the album from 0, so plate2 is kept[1].
  EXPECT_EQ(clip("album.big_mc.disk_mc").currentFrame(), kept[1].plate.recipe);
  tapOn("album.big_mc.camera_mc");
  ASSERT_TRUE(album.camera()->lastSaved());
  EXPECT_TRUE(std::filesystem::exists(*album.camera()->lastSaved()));
  runMs(300);
  snap("album-02-big");
  runMs(1500);
  tapOn("album.big_mc.close_mc");
  EXPECT_FALSE(part("album.big_mc").visible());
  tapOn("album.close_mc");
  EXPECT_EQ(scene().getChildByName("album"), nullptr);
  EXPECT_TRUE(requested.empty()) << "the album is no scene";
}

TEST_F(Album, AnEmptyOrUnreadableAlbumShowsTheEmptyPicture) {
  std::ofstream(folder.path() / "album.db", std::ios::binary | std::ios::trunc) << std::string(2048, 'x');
  openAlbum();  // the next run, on the damaged store
  AlbumPage& album = dynamic_cast<AlbumPage&>(part("album"));
  EXPECT_EQ(album.shownPlates(), 0u);
  // The counterpart of the first test, where seven plates keep this picture hidden.
  EXPECT_TRUE(part("album.empty_mc").visible());
  snap("album-03-empty");
}

}  // namespace
}  // namespace frybloom::scene_test
