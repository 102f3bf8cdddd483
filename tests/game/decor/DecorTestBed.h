#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "game/decor/PlateAlbum.h"
#include "game/decor/PlateDecoration.h"
#include "game/decor/UIStep9.h"
#include "runtime/store/KeyValueStore.h"
#include "tests/game/recipe_one/SceneTestBed.h"
#include "tests/support/TempDir.h"

namespace frybloom::scene_test {

// The decoration step and the show page on the real root, with the album in a fresh store and pictures
// going to a fresh folder.
class DecorTest : public SceneTest {
 protected:
  DecorTest() {
    setenv("FRYBLOOM_PICTURES_DIR", (folder.path() / "pictures").c_str(), 1);
    openAlbum();
    GameData::donutsData.clear();
    GameData::iconData.clear();
  }
  ~DecorTest() override {
    PlateAlbum::useForTests(nullptr);
    unsetenv("FRYBLOOM_PICTURES_DIR");
  }
  // The album as the next run of the game finds it.
  void openAlbum() {
    PlateAlbum::useForTests(nullptr);
    albumStore = std::make_unique<fry::store::KeyValueStore>(folder.path() / "album.db");
    PlateAlbum::useForTests(std::make_unique<PlateAlbum>(*albumStore));
  }

  // The decoration step of a recipe, reached by a scene change, with its entrance over.
  void decorate(int id) {
    root->ID = id;
    show("step9");
    runMs(600);
  }
  UIStep9& step() const { return sceneAs<UIStep9>(); }
  fry::Clip& donut(int n) const { return clip("disk_mc.d" + std::to_string(n)); }
  int glaze(int n) const { return clip("disk_mc.d" + std::to_string(n) + ".o_1").currentFrame(); }
  int topping(int n) const { return clip("disk_mc.d" + std::to_string(n) + ".o_2").currentFrame(); }
  bool glows(int n) const { return !donut(n).filters().empty(); }
  // A point on the donut's ring, clear of its hole: left of the centre.
  fry::Point onDonut(int n, double along = 0.3) const {
    fry::Rect b = donut(n).getBounds(nullptr);
    return {b.x + b.w * along, b.y + b.h * 0.5};
  }
  int plays(const std::string& sound) const {
    int n = 0;
    for (const auto& e : soundEvents(sound)) n += e.kind == fry::audio::SoundEvent::Kind::Play;
    return n;
  }
  void pickItem(const std::string& item) { tapOn("panel_mc." + item); }

  fry::test::TempDir folder;
  std::unique_ptr<fry::store::KeyValueStore> albumStore;
};

}  // namespace frybloom::scene_test
