/*
 * Runs plate decorating from the slide-in to the hand-over. Setup puts the plate back to plain,
 * and items and donuts take input once the entrance has ended. A pressed item either changes the
 * selected donut's glaze at once or sets the frame of the single carried clip; that frame alone
 * records what is carried, and a release over a donut decodes it. The decoration lives in the
 * display tree until the next button reads frames and stickers back into a PlateDecoration, stores
 * it and asks for the show page.
 */
#include "game/decor/UIStep9.h"

#include <string>

#include "game/decor/PlateDecoration.h"
#include "game/shell/BubbleBtns.h"
#include "game/shell/CursorApp.h"
#include "game/shell/MainApp.h"
#include "game/shell/SceneChangedEvent.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {
namespace {

// The plate comes in from the left while the panel slides in from the right; decorating starts when the
// panel is in.
constexpr kit::Entrance kEntrance[] = {
    {.part = "disk_mc", .fromX = -190, .toX = 9.05, .fromY = -145, .toY = -125.65, .fromScale = 0.687},
    {.part = "panel_mc", .fromX = 975, .toX = 0},
};

const fry::Filter kGlow = fry::Filter::makeGlow({.color = 0xFFFFFF, .alpha = 1, .blurX = 20, .blurY = 20, .strength = 2});

}  // namespace

void UIStep9::built() {
  // The target check ignores a removal reported for another node: the cursor is given up when the
  // scene itself goes.
  listen(*this, fry::ev::REMOVED_FROM_STAGE, [this](fry::Event& e) {
    if (e.target() == this) cleanUp();
  });
  whenOnStage([this] { setUp(); });
}

// A scene that goes while something is carried must not leave it following the pointer.
void UIStep9::cleanUp() {
  // The contains() test leaves the cursor alone when it belongs to something outside this scene.
  if (fry::Node* carried = CursorApp::cursor(); carried && contains(carried)) CursorApp::set_cursor(nullptr);
}

void UIStep9::setUp() {
  // A second run would stack another sticker layer on the plate and wipe the glazes and toppings
  // already set.
  if (setUpDone_) return;
  setUpDone_ = true;
  MainApp* root = MainApp::of(*this);
  disk_->gotoAndStop(root && root->ID == 2 ? 2 : 1);
  panel_->setX(kEntrance[1].fromX);
  next_->setX(kNextParkedX);
  for (int n = 1; n <= 4; ++n) {
    fry::Clip& d = donutOf(*disk_, n);
    layerOf(d, 1).gotoAndStop(PlateDecoration::kPlain);
    layerOf(d, 2).gotoAndStop(PlateDecoration::kPlain);
  }
  // Stickers lie above the donuts but never take a release meant for the donut under them.
  iconLayer_ = fry::make<fry::Sprite>();
  iconLayer_->setName("iconLayer");
  iconLayer_->setMouseEnabled(false);
  iconLayer_->setMouseChildren(false);
  disk_->addChild(iconLayer_);
  cursor_->gotoAndStop(1);
  // The carried clip sits under the pointer, so it would take the release itself if it were open
  // to the mouse. The same goes for goodMov, which plays at the release point.
  cursor_->setMouseEnabled(false);
  cursor_->setMouseChildren(false);
  goodMov_->setMouseEnabled(false);
  goodMov_->setMouseChildren(false);
  nextTap_ = next_->on(fry::ev::CLICK, [this](fry::Event&) { nextTapped(); });
  BubbleBtns::attachTo(*next_);
  slideIn(kEntrance, [this] { startDecorating(); });
}

// Runs as the entrance's completion, so nothing can be picked up while the panel is still moving.
// Selecting donut 1 at the end gives the first glaze a donut to land on.
void UIStep9::startDecorating() {
  decorating_ = true;
  auto opts = weak();
  for (const char* group : {"o_1_", "o_2_", "i"}) {
    for (int k = 1; k <= PlateDecoration::kItems; ++k) {
      fry::Clip& item = part<fry::Clip>("panel_mc." + std::string(group) + std::to_string(k));
      item.setButtonMode(true);
      fry::Clip* raw = &item;
      item.on(fry::ev::MOUSE_DOWN, [this, raw](fry::Event&) { itemPressed(*raw); }, opts);
    }
  }
  for (int n = 1; n <= 4; ++n) {
    fry::Clip* d = &donutOf(*disk_, n);
    d->setButtonMode(true);
    d->on(
        fry::ev::MOUSE_UP,
        [this, d](fry::Event& e) {
          auto* p = dynamic_cast<fry::PointerEvent*>(&e);
          if (p) releasedOver(*d, p->stageX, p->stageY);
        },
        opts);
  }
  select(donutOf(*disk_, 1));
  next_->on(fry::ev::ROLL_OVER, [this](fry::Event&) { release(); }, opts);
}

// The instance name says what was pressed. "i5" is sticker 5 and carries frame 21; "o_2_3" is
// layer 2, item 3 and carries frame 5; "o_1_3" puts glaze frame 3 on the selected donut without
// any carrying.
void UIStep9::itemPressed(fry::Clip& item) {
  SoundPlayControl::playSoundMethod("games", "click");
  const std::string& name = item.name();
  if (name[0] == 'i') {
    carry(16 + std::stoi(name.substr(1)));
    return;
  }
  // "o_<layer>_<k>"
  int layer = name[2] - '0';
  int k = std::stoi(name.substr(4));
  item.setScaleX(0.8), item.setScaleY(0.8);
  fry::Runtime::current().tweens().to(
      item.self(), 0.5, {.to = {{fry::Prop::ScaleX, 1}, {fry::Prop::ScaleY, 1}}, .ease = fry::ease::quadOut}, weak());
  if (layer == 2) {
    carry(2 * k - 1);
    return;
  }
  showNext();
  if (selected_) layerOf(*selected_, 1).gotoAndStop(k);
  // Picking a glaze also drops a topping or sticker still being carried.
  release();
}

// Selection, sound and goodMov follow every release over a donut, even with nothing carried. The
// cursor stays set after a landing, so this method does not end the carrying.
void UIStep9::releasedOver(fry::Clip& donut, double stageX, double stageY) {
  select(donut);
  SoundPlayControl::playSoundMethod("games", "goodsound");
  fry::Point at = globalToLocal({stageX, stageY});
  goodMov_->setPosition(at.x, at.y);
  playFrom1(*goodMov_);
  if (!CursorApp::cursor()) return;
  // Where donuts overlap, what is carried lands on the lowest-numbered donut drawn under the point, which
  // need not be the one that took the release.
  fry::Clip* under = nullptr;
  for (int n = 1; n <= 4 && !under; ++n)
    if (fry::Clip& d = donutOf(*disk_, n); d.hitTestPoint(stageX, stageY, true)) under = &d;
  if (!under) return;
  showNext();
  int f = cursor_->currentFrame();
  if (f < kFirstStickerFrame) {
    // Undoes the 2k − 1 coding: carried frame 5 gives topping frame 3. A new topping replaces the
    // donut's old one, while stickers add up.
    layerOf(*under, 2).gotoAndStop((f + 1) / 2);
    return;
  }
  auto sticker = makeSticker(f - 16);
  // The plate is moved and scaled, so the stage point must be turned into the layer's own space
  // for the sticker to land under the pointer.
  fry::Point p = iconLayer_->globalToLocal({stageX, stageY});
  sticker->setPosition(p.x, p.y);
  iconLayer_->addChild(sticker);
}

void UIStep9::select(fry::Clip& donut) {
  if (selected_) selected_->setFilters({});
  selected_ = &donut;
  selected_->setFilters({kGlow});
}

void UIStep9::showNext() {
  // Parked at 669 the button is beyond 470 and slides to 450; once there, later calls do nothing.
  if (next_->x() > kNextFurtherThan) slideX(*next_, kNextShownX);
}

void UIStep9::nextTapped() {
  release();
  // Cancelled before the hand-over, so a second tap cannot store the plate and ask for the show
  // page again.
  nextTap_.cancel();
  PlateDecoration d;
  d.recipe = disk_->currentFrame();
  for (int n = 1; n <= 4; ++n) {
    fry::Clip& donut = donutOf(*disk_, n);
    d.donuts[n - 1] = {layerOf(donut, 1).currentFrame(), layerOf(donut, 2).currentFrame()};
  }
  // Child order is placement order, which keeps later stickers above earlier ones when the plate
  // is dressed again.
  for (const auto& c : iconLayer_->children()) {
    auto* icon = dynamic_cast<fry::Clip*>(c.get());
    d.icons.push_back({c->x(), c->y(), icon ? icon->currentFrame() : 1});
  }
  // Must come before the dispatch, because the show page reads the plate back from GameData when
  // it sets up.
  d.toGameData();
  SceneChangedEvent e(SceneChangedEvent::SCENE_CHANGED, "show");
  dispatch(e);
}

void UIStep9::carry(int frame) {
  cursor_->gotoAndStop(frame);
  CursorApp::set_cursor(cursor_.get());
}

void UIStep9::release() { CursorApp::set_cursor(nullptr); }

}  // namespace frybloom
