/*
 * Checks the album of decorated plates against a real key-value store in a temporary folder.
 * Plates kept through one store come back newest first through a second store on the same file, an
 * unreadable file gives an empty album that can be written again, and damaged entries drop out
 * while good ones stay. Plates are built from a number, so what is read back can be compared with
 * a freshly built one. The album reads the store anew at each call of plates(), which lets a test
 * put raw JSON under its key and see the effect at once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "game/decor/PlateAlbum.h"
#include "runtime/store/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace frybloom {
namespace {

// The first sticker's x tells any two plates apart, while recipe, glaze and topping cycle within
// their ranges. Number 3 gives recipe 2, glaze 4 on the first donut, topping 4 on the second and a
// sticker with frame 4 at x 13.5.
PlateDecoration plateNo(int i) {
  PlateDecoration p;
  p.recipe = 1 + i % 2;
  p.donuts = {{{1 + i % 9, 9}, {9, 1 + i % 8}, {2, 3}, {9, 9}}};
  p.icons = {{10.5 + i, -20.25, 1 + i % 8}, {0, 0, 8}};
  return p;
}

TEST(PlateAlbum, KeepsTheLastPlatesNewestFirstAcrossARestart) {
  fry::test::TempDir dir;
  {
    // The inner block ends this store before the same file is opened a second time below.
    fry::store::KeyValueStore store(dir.path() / "album");
    PlateAlbum album(store);
    EXPECT_TRUE(album.plates().empty());
    // The loop has to keep at least kMaxPlates plates, or the size check after the restart fails.
    for (int i = 0; i < 65; ++i) ASSERT_TRUE(album.keep(plateNo(i), 1000 + i));
  }
  fry::store::KeyValueStore store(dir.path() / "album");  // the next run
  auto plates = PlateAlbum(store).plates();
  ASSERT_EQ(plates.size(), PlateAlbum::kMaxPlates);
  for (std::size_t k = 0; k < plates.size(); ++k) {
    // Index 0 must hold plate 64, the last one kept, index 1 plate 63, and so on back.
    int i = 64 - int(k);
    EXPECT_EQ(plates[k].plate, plateNo(i)) << k;
    EXPECT_EQ(plates[k].time, 1000 + i);
  }
}

TEST(PlateAlbum, AStoreThatCannotBeReadGivesAnEmptyAlbum) {
  fry::test::TempDir dir;
  auto file = dir.path() / "album";
  std::ofstream(file, std::ios::binary) << std::string(4096, '\x7f') << "not a database";
  fry::store::KeyValueStore store(file);
  PlateAlbum album(store);
  EXPECT_TRUE(album.plates().empty());
  // The store is set aside and started afresh: the next plates are kept again.
  EXPECT_TRUE(album.keep(plateNo(1), 1));
  ASSERT_EQ(album.plates().size(), 1u);
  EXPECT_EQ(album.plates()[0].plate, plateNo(1));
}

TEST(PlateAlbum, DamagedEntriesAreLeftOut) {
  fry::test::TempDir dir;
  fry::store::KeyValueStore store(dir.path() / "album");
  PlateAlbum album(store);
  nlohmann::json good = PlateAlbum::toJson({plateNo(3), 7});
  struct Case {
    const char* what;
    nlohmann::json entry;
  };
  // Copies the good entry and replaces one field, so each case built with it differs from a valid
  // plate in that field alone.
  auto with = [&](const char* key, nlohmann::json v) {
    nlohmann::json j = good;
    j[key] = std::move(v);
    return j;
  };
  const Case damaged[] = {
      {"recipe 3", with("recipe", 3)},
      {"three donuts", with("donuts", nlohmann::json::array({{1, 1}, {1, 1}, {1, 1}}))},
      {"glaze 10", with("donuts", nlohmann::json::array({{10, 1}, {1, 1}, {1, 1}, {1, 1}}))},
      {"sticker 0", with("icons", nlohmann::json::array({{{"x", 1}, {"y", 1}, {"f", 0}}}))},
      {"sticker far away", with("icons", nlohmann::json::array({{{"x", 1e9}, {"y", 1}, {"f", 2}}}))},
      {"x as text", with("icons", nlohmann::json::array({{{"x", "1"}, {"y", 1}, {"f", 2}}}))},
      {"too many stickers", with("icons", nlohmann::json(std::vector<nlohmann::json>(
                                             PlateAlbum::kMaxStickers + 1, {{"x", 1}, {"y", 1}, {"f", 2}})))},
      {"not an object", nlohmann::json(5)},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.what);
    // The good entry stands in the same list, so exactly one plate coming back shows that the
    // damaged one is dropped without taking its neighbour along.
    ASSERT_TRUE(store.put("plates", nlohmann::json::array({good, c.entry})));
    auto plates = album.plates();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0].plate, plateNo(3));
  }
  ASSERT_TRUE(store.put("plates", nlohmann::json("a text, not a list")));
  EXPECT_TRUE(album.plates().empty());
  ASSERT_TRUE(album.keep(plateNo(4), 9)) << "a damaged album is written afresh";
  EXPECT_EQ(album.plates().size(), 1u);
}

}  // namespace
}  // namespace frybloom
