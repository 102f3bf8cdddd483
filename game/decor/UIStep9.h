#pragma once
#include <memory>

#include "game/kit/KitScene.h"
#include "runtime/display/Shape.h"

namespace frybloom {

// The decoration step of both recipes: the plate slides in beside the panel; a glaze goes straight onto
// the selected donut, a topping or a sticker is carried and lands where the pointer is released over a
// donut; the next button hands the plate over in GameData and asks for the show page.
class UIStep9 : public kit::KitScene {
 public:
  static constexpr double kNextParkedX = 669, kNextShownX = 450, kNextFurtherThan = 470;
  static constexpr int kFirstStickerFrame = 17;  // cursor_mc: 2k − 1 topping k, 16 + k sticker k

  fry::Clip* selectedDonut() const { return selected_; }
  fry::Sprite* iconLayer() const { return iconLayer_.get(); }
  bool decorating() const { return decorating_; }

 private:
  void built() override;
  void setUp();
  void startDecorating();
  void itemPressed(fry::Clip& item);
  void releasedOver(fry::Clip& donut, double stageX, double stageY);
  void select(fry::Clip& donut);
  void showNext();
  void nextTapped();
  void carry(int frame);
  void release();
  void cleanUp();

  kit::Part<fry::Clip> disk_{*this, "disk_mc"};
  kit::Part<fry::Clip> panel_{*this, "panel_mc"};
  kit::Part<fry::Node> next_{*this, "next_mc"};
  kit::Part<fry::Clip> goodMov_{*this, "goodMov"};
  kit::Part<fry::Clip> cursor_{*this, "cursor_mc"};

  fry::Clip* selected_ = nullptr;
  std::shared_ptr<fry::Sprite> iconLayer_;
  fry::Handle nextTap_;
  bool setUpDone_ = false, decorating_ = false;
};

}  // namespace frybloom
