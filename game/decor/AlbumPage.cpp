/*
 * Lays the kept plates out as a scrolling grid and tells a tap on one from a drag of the list.
 * setUp() copies the plates into plates_ once the page is on the stage, so the index caught by a
 * thumb's click handler names the same plate in showBig(). A press records the pointer and list
 * positions, moves update travel_, and the click that follows reads travel_ to decide whether it
 * was a tap. Finger and wheel both go through scrollTo(), which applies the limits. The big plate
 * is a layer of this page, and while it is visible the list stays put.
 */
#include "game/decor/AlbumPage.h"

#include <algorithm>
#include <cmath>

#include "game/decor/PlateCamera.h"
#include "game/shell/BubbleBtns.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"

namespace frybloom {

void AlbumPage::built() {
  whenOnStage([this] { setUp(); });
}

void AlbumPage::setUp() {
  // A second run would add the thumbs and listeners again, so the flag is set before any work
  // starts.
  if (setUpDone_) return;
  setUpDone_ = true;
  plates_ = PlateAlbum::app().plates();
  empty_->setVisible(plates_.empty());
  auto opts = weak();
  for (std::size_t i = 0; i < plates_.size(); ++i) {
    auto thumb = fry::Library::instance().create("AlbumThumb");
    thumb->setName("plate" + std::to_string(i + 1));
    // Plate 4 (i counts from 0) lands in column 1 and row 1: x = 0, y = -150 + 290 = 140.
    thumb->setPosition(kColumnX[i % 3], kFirstRowY + kRowHeight * double(i / 3));
    thumb->setButtonMode(true);
    thumb->setMouseChildren(false);
    dressPlate(dynamic_cast<fry::Clip&>(*thumb->getChildByName("disk_mc")), plates_[i].plate);
    thumb->on(
        fry::ev::CLICK,
        [this, i](fry::Event&) {
          if (travel_ <= kTapSlop) showBig(i);
        },
        opts);
    list_->addChild(thumb);
  }
  // The whole page scrolls the list: a press anywhere on it, then the finger's moves.
  on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) {
    if (auto* p = dynamic_cast<fry::PointerEvent*>(&e)) pressed(p->stageY);
  }, opts);
  // Moves and releases are heard on the stage, so a drag goes on and ends even when the pointer
  // has left the page's own content.
  listen(*stage(), fry::ev::MOUSE_MOVE, [this](fry::Event& e) {
    if (auto* p = dynamic_cast<fry::PointerEvent*>(&e)) moved(p->stageY);
  });
  listen(*stage(), fry::ev::MOUSE_UP, [this](fry::Event&) { down_ = false; });
  // A parent at a desktop turns the wheel: a notch moves the list half a row.
  on(fry::ev::MOUSE_WHEEL, [this](fry::Event& e) {
    auto* p = e.as<fry::PointerEvent>();
    if (p && !down_ && !big_->visible()) scrollTo(list_->y() + p->delta * kRowHeight / 2);
  }, opts);
  close_->setButtonMode(true);
  BubbleBtns::attachTo(*close_);
  once(*close_, fry::ev::CLICK, [this] { close(); });
  bigClose_->setButtonMode(true);
  BubbleBtns::attachTo(*bigClose_);
  bigClose_->on(fry::ev::CLICK, [this](fry::Event&) { showBig(std::nullopt); }, opts);
  camera_ = PlateCamera::attach(*big_, {.button = &part("big_mc.camera_mc"),
                                        .plate = bigPlate_.get(),
                                        .albumIcon = &part("big_mc.albumIcon_mc"),
                                        .flash = &part("big_mc.flash_mc"),
                                        .savedText = &part("big_mc.saved_txt")});
}

// The lowest y the list may take, never above 0. Seven plates make 3 rows, whose bottom is -150 +
// 580 + 145 = 575, so the limit is 320 - 575 = -255. Two rows end at 285, inside the window, and
// the limit stays 0.
double AlbumPage::scrollLimit() const {
  if (plates_.empty()) return 0;
  double rows = std::ceil(double(plates_.size()) / 3);
  double listBottom = kFirstRowY + kRowHeight * (rows - 1) + kRowHeight / 2;
  return std::min(0.0, kWindowBottom - listBottom);
}

void AlbumPage::scrollTo(double y) { list_->setY(std::clamp(y, scrollLimit(), 0.0)); }

void AlbumPage::pressed(double stageY) {
  down_ = true;
  pressY_ = stageY;
  listAtPress_ = list_->y();
  travel_ = 0;
}

void AlbumPage::moved(double stageY) {
  if (!down_ || big_->visible()) return;
  // Keeps the furthest distance of the gesture, not the current one, so a finger that drags away
  // and returns to its start still counts as scrolling.
  travel_ = std::max(travel_, std::abs(stageY - pressY_));
  if (travel_ > kTapSlop) scrollTo(listAtPress_ + (stageY - pressY_));
}

void AlbumPage::showBig(std::optional<std::size_t> i) {
  // bigPlate_ is reused for every plate shown, so the stickers of the previous one must go first
  // or they would pile up.
  if (bigStickers_) bigStickers_->removeFromParent();
  bigStickers_.reset();
  // An index past the end hides the big plate just as nullopt does.
  if (!i || *i >= plates_.size()) {
    big_->setVisible(false);
    return;
  }
  SoundPlayControl::playSoundMethod("games", "click");
  bigStickers_ = dressPlate(*bigPlate_, plates_[*i].plate);
  big_->setVisible(true);
}

void AlbumPage::close() {
  SoundPlayControl::playSoundMethod("games", "click");
  removeFromParent();
}

}  // namespace frybloom
