#pragma once
#include <memory>
#include <vector>

#include "game/decor/PlateAlbum.h"
#include "game/kit/KitScene.h"

namespace frybloom {

class PlateCamera;

// The album, opened from the start page over it: the kept plates drawn again from their data with the
// decoration step's symbols, newest first, three to a row; the list scrolls with the finger, a tap on a
// plate shows it big with the camera button, the close button takes the album away. A mouse wheel
// scrolls it too.
class AlbumPage : public kit::KitScene {
 public:
  static constexpr double kColumnX[3] = {-360, 0, 360};
  static constexpr double kFirstRowY = -150, kRowHeight = 290;
  static constexpr double kWindowTop = -292, kWindowBottom = 320;
  static constexpr double kTapSlop = 12;  // a press that moves further is a scroll, not a tap

  std::size_t shownPlates() const { return plates_.size(); }
  // Scrolls the list to `y` (0 shows the first row), kept within the list.
  void scrollTo(double y);
  double scrollLimit() const;
  // Shows plate i big (i into the newest-first list); hides it again with nullopt.
  void showBig(std::optional<std::size_t> i);
  PlateCamera* camera() const { return camera_.get(); }

 private:
  void built() override;
  void setUp();
  void pressed(double stageY);
  void moved(double stageY);
  void close();

  kit::Part<fry::Node> list_{*this, "list_mc"};
  kit::Part<fry::Node> empty_{*this, "empty_mc"};
  kit::Part<fry::Node> close_{*this, "close_mc"};
  kit::Part<fry::Node> big_{*this, "big_mc"};
  kit::Part<fry::Clip> bigPlate_{*this, "big_mc.disk_mc"};
  kit::Part<fry::Node> bigClose_{*this, "big_mc.close_mc"};

  std::vector<KeptPlate> plates_;
  std::shared_ptr<fry::Node> bigStickers_;
  std::shared_ptr<PlateCamera> camera_;
  bool setUpDone_ = false, down_ = false;
  double pressY_ = 0, listAtPress_ = 0, travel_ = 0;
};

}  // namespace frybloom
