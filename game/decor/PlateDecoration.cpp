/*
 * Carries a decorated plate between the game's hand-over lists and the display. dressPlate()
 * applies the same data to whichever plate clip it is given, through donutOf(), layerOf() and
 * makeSticker().
 */
#include "game/decor/PlateDecoration.h"

#include <algorithm>
#include <string>

#include "runtime/assets/Library.h"
#include "runtime/base/AssetError.h"

namespace frybloom {

// The lists count donuts from 1 and leave slot 0 unused, so donutsData[1] goes to donuts[0].
PlateDecoration PlateDecoration::fromGameData(int recipe) {
  PlateDecoration d;
  d.recipe = recipe;
  for (int n = 1; n <= 4; ++n)
    if (n < int(GameData::donutsData.size()) && GameData::donutsData[n]) d.donuts[n - 1] = *GameData::donutsData[n];
  d.icons = GameData::iconData;
  return d;
}

// Writes the empty slot 0 first, giving five entries. The recipe is not handed over here.
void PlateDecoration::toGameData() const {
  GameData::donutsData.assign(1, std::nullopt);
  for (const DonutData& donut : donuts) GameData::donutsData.emplace_back(donut);
  GameData::iconData = icons;
}

fry::Clip& donutOf(fry::Clip& plate, int n) {
  auto* d = dynamic_cast<fry::Clip*>(plate.getChildByName("d" + std::to_string(n)));
  if (!d) throw fry::AssetError(plate.symbolName() + " has no donut d" + std::to_string(n));
  return *d;
}

fry::Clip& layerOf(fry::Clip& donut, int layer) {
  auto* c = dynamic_cast<fry::Clip*>(donut.getChildByName("o_" + std::to_string(layer)));
  if (!c) throw fry::AssetError(donut.symbolName() + " has no layer o_" + std::to_string(layer));
  return *c;
}

std::shared_ptr<fry::Clip> makeSticker(int f) {
  auto icon = fry::Library::instance().create("TPL_ICON");
  icon->gotoAndStop(std::clamp(f, 1, PlateDecoration::kItems));
  return icon;
}

// A new sticker container is added at each call, so a caller that dresses a clip again has to
// remove the one returned before.
std::shared_ptr<fry::Sprite> dressPlate(fry::Clip& plate, const PlateDecoration& d) {
  // The frame comes first because the donuts are looked up on the current frame.
  plate.gotoAndStop(d.recipe);
  for (int n = 1; n <= 4; ++n) {
    fry::Clip& donut = donutOf(plate, n);
    layerOf(donut, 1).gotoAndStop(d.donuts[n - 1].glaze);
    layerOf(donut, 2).gotoAndStop(d.donuts[n - 1].topping);
  }
  auto layer = fry::make<fry::Sprite>();
  layer->setName("iconLayer");
  for (const IconData& icon : d.icons) {
    auto s = makeSticker(icon.f);
    s->setPosition(icon.x, icon.y);
    layer->addChild(s);
  }
  plate.addChild(layer);
  return layer;
}

}  // namespace frybloom
