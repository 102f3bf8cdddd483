#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/shell/GameData.h"
#include "runtime/display/Clip.h"

namespace frybloom {

// One decorated plate: the recipe (the plate's frame), the glaze and topping frames of d1 … d4 and the
// stickers in placement order. What the decoration step hands over, the show page draws and the album keeps.
struct PlateDecoration {
  static constexpr int kPlain = 9;  // the glaze and topping layers' frame that shows nothing
  static constexpr int kItems = 8;  // glazes, toppings and stickers each

  int recipe = 1;
  std::array<DonutData, 4> donuts{};
  std::vector<IconData> icons;

  // From the hand-over lists; a donut the lists lack shows plain.
  static PlateDecoration fromGameData(int recipe);
  void toGameData() const;
  friend bool operator==(const PlateDecoration&, const PlateDecoration&) = default;
};

// Donut n (1 to 4) of a plate on its current frame; an AssetError when the plate lacks it.
fry::Clip& donutOf(fry::Clip& plate, int n);
// The glaze (layer 1) or topping (layer 2) clip of a donut.
fry::Clip& layerOf(fry::Clip& donut, int layer);
// A new sticker on frame f (1 to 8).
std::shared_ptr<fry::Clip> makeSticker(int f);

// Puts a plate on its recipe's frame, sets every donut's layers and adds a new container with the stickers
// as the plate's last child, in order. Returns the container.
std::shared_ptr<fry::Sprite> dressPlate(fry::Clip& plate, const PlateDecoration& d);

}  // namespace frybloom
