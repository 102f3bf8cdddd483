/*
 * Draws a long list with a fixed set of row clips and scrolls it by drag, arrow buttons or wheel.
 * The inputs set speeds and flags; frame(), run on each enter-frame while the screen is up, turns
 * them into calls of move(). That shifts the row box and, after enough travel, takes two rows from
 * one end, puts them at the other and redraws them with other entries. rows_ and inx_ run in
 * parallel, top row first, and must be changed together.
 */
#include "game/promo/MoreGamesView.h"

#include <algorithm>
#include <cmath>

#include "game/localization/LocKORVANT.h"
#include "game/localization/LocTextCase.h"
#include "game/promo/GameInfo.h"
#include "game/promo/KorVant.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

void label(fry::Node* field, std::string_view key) {
  auto* tf = dynamic_cast<fry::TextField*>(field);
  if (!tf) return;
  try {
    LocKORVANT::INS().lcTxt(*tf, key, 1, LocTextCase::CASE_UP);
  } catch (const std::exception& e) {
    fry::debugLog(std::string("[KorVant] label ") + std::string(key) + ": " + e.what());
  }
}

void setText(fry::Node* field, const std::string& text) {
  if (auto* tf = dynamic_cast<fry::TextField*>(field)) tf->setText(text);
}

double pointerY() {
  return fry::Runtime::hasCurrent() ? std::trunc(fry::Runtime::current().stage().pointer().position().y) : 0;
}

}  // namespace

MoreGamesView::MoreGamesView(Records records, Click click) : records_(std::move(records)), click_(std::move(click)) {
  auto& lib = fry::Library::instance();
  skin_ = lib.create("McMoreGamesAppSkin");
  if (!skin_) throw std::runtime_error("no McMoreGamesAppSkin in the library");
  skin_->setName("moreGamesApp");
  holder_ = fry::make<fry::Sprite>();
  holder_->setName("rowsHolder");
  holder_->setY(-(2 * BTN_H + 12));
  skin_->addChildAt(holder_, 1);
  rowsBox_ = fry::make<fry::Sprite>();
  rowsBox_->setName("rows");
  holder_->addChild(rowsBox_);
  placeContainer();
  for (int i = 0; i < POOLED_ROWS; ++i) {
    auto row = lib.create("McMoreGamesAppBtn");
    if (!row) throw std::runtime_error("no McMoreGamesAppBtn in the library");
    row->setName("row" + std::to_string(i));
    row->setY(i * BTN_H);
    row->setButtonMode(true);
    rowsBox_->addChild(row);
    rows_.push_back(row);
    inx_.push_back(i);
    if (auto* install = row->getChildByName("btnInstall")) install->setMouseChildren(false);
    fry::Clip* raw = row.get();
    listening_.push_back(row->on(fry::ev::MOUSE_DOWN, [this, raw](fry::Event&) { hitRow_ = raw; }));
    listening_.push_back(row->on(fry::ev::MOUSE_UP, [this, raw](fry::Event& e) {
      // A tap needs press and release on the same row with no scrolling between. When this returns
      // early, the event goes on to the container, which resets the flags.
      if (hitRow_ != raw || scrolling_) return;
      int inx = -1;
      // The entry is looked up at release, since a row clip shows different entries over time.
      for (std::size_t k = 0; k < rows_.size(); ++k)
        if (rows_[k].get() == raw) inx = inx_[k];
      GameInfo* g = inx >= 0 ? records_(static_cast<std::size_t>(inx)) : nullptr;
      if (!g) return;
      // Copied, so the handler's data lasts even if the record is replaced during the click.
      GameInfo copy = *g;
      arrowSpeed_ = 0;
      // stopPropagation() keeps the container's release listener from running, so its resets are
      // done here.
      pressed_ = scrolling_ = false;
      e.stopPropagation();
      if (click_) click_(copy);
    }));
  }
  if (auto* up = skin_->findPath("btnUp")) {
    up->setButtonMode(true);
    listening_.push_back(up->on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) {
      // The speed holds until the container sees the release; stopping the press here keeps it
      // from starting a drag.
      arrowSpeed_ = -BTN_SCROLL_SPD;
      e.stopPropagation();
    }));
  }
  if (auto* down = skin_->findPath("btnDown")) {
    down->setButtonMode(true);
    listening_.push_back(down->on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) {
      arrowSpeed_ = BTN_SCROLL_SPD;
      e.stopPropagation();
    }));
  }
  if (auto* close = skin_->findPath("mcHead.btnClose")) {
    close->setButtonMode(true);
    listening_.push_back(close->on(fry::ev::MOUSE_UP, [this](fry::Event&) {
      if (visible()) KorVant::DISPACHER.dispatch(KorVant::MOREAPPS_DISMISSED);
      setVisible(false);
    }));
  }
  listening_.push_back(skin_->on(fry::ev::ENTER_FRAME, [this](fry::Event&) {
    if (visible()) frame();
  }));
  setLabels();
  skin_->setVisible(false);
}

MoreGamesView::~MoreGamesView() {
  if (skin_ && skin_->parent()) skin_->removeFromParent();
}

void MoreGamesView::placeContainer() { rowsBox_->setY(c_); }

void MoreGamesView::setLabels() {
  label(skin_->findPath("mcHead.txt"), LocKORVANT::IDS_TR_MORE_GAMES);
  for (auto& row : rows_) {
    label(row->findPath("btnInstall.txt"), LocKORVANT::IDS_TR_INSTALL);
    label(row->findPath("featured.txt"), LocKORVANT::IDS_TR_NEW);
  }
}

void MoreGamesView::listenOn(fry::Node& container) {
  container_ = container.weak();
  downId_ = container.on(fry::ev::MOUSE_DOWN, [this](fry::Event&) {
    if (pressed_) return;
    pressed_ = true;
    lastY_ = pointerY();
    maxSpeed_ = 0;
  });
  upId_ = container.on(fry::ev::MOUSE_UP, [this](fry::Event&) {
    arrowSpeed_ = 0;
    pressed_ = false;
    scrolling_ = false;
  });
  // A notch of a mouse wheel flings the list about one row, easing out like a flick.
  wheelId_ = container.on(fry::ev::MOUSE_WHEEL, [this](fry::Event& e) {
    auto* pe = e.as<fry::PointerEvent>();
    if (!pe || pressed_ || !visible()) return;
    // A positive delta scrolls to earlier entries; the clamp keeps several notches together from
    // passing one row per frame.
    speed_ = std::clamp(speed_ - pe->delta * WHEEL_SPEED, -BTN_H, BTN_H);
  });
}

void MoreGamesView::show(fry::Node& container) {
  listenOn(container);
  setVisible(true);
}

bool MoreGamesView::visible() const { return skin_->parent() != nullptr && skin_->visible(); }

void MoreGamesView::setVisible(bool v) {
  speed_ = 0;
  pressed_ = false;
  // Without a live container neither branch runs and the skin stays as it is.
  auto container = container_.lock();
  if (v && container) {
    setLabels();
    if (auto* st = container->stage()) {
      skin_->setScaleX(st->stageWidth() / DESIGN_W);
      skin_->setScaleY(st->stageHeight() / DESIGN_H);
    }
    skin_->setX(0);
    skin_->setVisible(true);
    container->addChild(skin_);  // on top
  } else if (container) {
    skin_->setX(5000);
    skin_->setVisible(false);
    if (skin_->parent()) skin_->removeFromParent();
  }
}

void MoreGamesView::redraw(std::size_t count) {
  n_ = count;
  for (std::size_t k = 0; k < rows_.size(); ++k) drawRow(*rows_[k], inx_[k]);
}

void MoreGamesView::drawRow(fry::Clip& row, int inx) {
  GameInfo* g = inx >= 0 && static_cast<std::size_t>(inx) < n_ ? records_(static_cast<std::size_t>(inx)) : nullptr;
  if (!g) {
    row.setVisible(false);
    setText(row.getChildByName("txtTitle"), "");
    return;
  }
  row.setVisible(true);
  setText(row.getChildByName("txtTitle"), g->title);
  if (auto* badge = row.getChildByName("featured")) badge->setVisible(g->featured != 0);
  auto* ico = row.getChildByName("ico");
  auto* spinner = row.getChildByName("loadingCircle");
  if (!ico) return;
  fry::Node* skeleton = ico->getChildByName("skeleton");
  // The placeholder and spinner come back first, because a recycled row may still carry another
  // entry's picture.
  if (skeleton) skeleton->setVisible(true);
  if (spinner) spinner->setVisible(true);
  while (auto* old = ico->getChildByName("icon")) old->removeFromParent();
  if (!g->icon_bmp || g->icon_bmp->empty()) return;
  auto bmp = fry::make<fry::Bitmap>(fry::wrapSurface(fry::net::toSurface(*g->icon_bmp).release()));
  bmp->setName("icon");
  bmp->smoothing = true;
  double w = skeleton ? skeleton->width() : 100, h = skeleton ? skeleton->height() : 100;
  bmp->setScaleX(w / g->icon_bmp->width);
  bmp->setScaleY(h / g->icon_bmp->height);
  if (skeleton) bmp->setPosition(skeleton->x(), skeleton->y());
  ico->addChild(bmp);
  if (skeleton) skeleton->setVisible(false);
  if (spinner) spinner->setVisible(false);
}

void MoreGamesView::frame() {
  const double n = static_cast<double>(n_);
  // While an arrow is held the speed is set anew each frame, so the damping below does not add up;
  // after release the list glides to rest.
  if (arrowSpeed_ != 0) speed_ = arrowSpeed_;
  if (auto* up = skin_->getChildByName("btnUp")) up->setVisible(n_ > VISIBLE_BUTTONS_ON_SCREEN && c_ < 384);
  if (auto* down = skin_->getChildByName("btnDown"))
    down->setVisible(n_ > VISIBLE_BUTTONS_ON_SCREEN && c_ > -BTN_H * (n - POOLED_ROWS + 2) + 1.2 * BTN_H);

  loadingFrame_ = loadingFrame_ >= LOADING_FRAMES ? 1 : loadingFrame_ + 1;
  for (auto& row : rows_)
    if (auto* spin = dynamic_cast<fry::Clip*>(row->getChildByName("loadingCircle")); spin && spin->visible())
      spin->gotoAndStop(loadingFrame_);

  double y = pointerY();
  if (pressed_) {
    speed_ = lastY_ - y;
    lastY_ = y;
    if (std::abs(speed_) > std::abs(maxSpeed_)) maxSpeed_ = speed_;
  } else {
    speed_ *= 0.9;
  }
  // The glide starts from the recent peak, halved each frame, because a finger is often still just
  // before it lifts. A frame of 40 pixels, a still frame, then release gives 10.
  if (!pressed_ && pressedLast_) speed_ = maxSpeed_;
  pressedLast_ = pressed_;
  maxSpeed_ *= 0.5;
  // More than 3 pixels in one frame makes the press a scroll, so its release is not a tap.
  if (pressed_ && std::abs(speed_) > 3) scrolling_ = true;
  if (std::abs(speed_) < 1) return;
  double a = std::abs(speed_), sign = speed_ > 0 ? 1 : -1;
  // move() recycles at most one pair of rows each way per call, so a fast scroll is cut into
  // row-high steps: two and a half rows become two full moves and a half.
  int whole = static_cast<int>(std::floor(a / BTN_H));
  for (int i = 0; i < whole; ++i) move(sign * BTN_H);
  move(sign * std::trunc(a - BTN_H * whole));
}

void MoreGamesView::move(double d) {
  const double n = static_cast<double>(n_);
  // c_ is where the row box stands, s_ the travel counted towards the next recycling.
  c_ -= d;
  s_ -= d;
  if (n_ <= static_cast<std::size_t>(POOLED_ROWS)) {
    // When all entries fit the pool, k is the number of free places on screen, negative if the
    // entries overflow it, and sets how far up the list may go.
    double k = VISIBLE_BUTTONS_ON_SCREEN - n;
    if (s_ < k * BTN_H + BTN_BORDER_OFFSET) {
      s_ = k * BTN_H + BTN_BORDER_OFFSET;
      c_ = (k + 1) * BTN_H + BTN_BORDER_OFFSET;
    }
  }
  if (s_ < -256) {
    shiftTopToBottom();
    s_ += 256;
  }
  if (s_ > 256) {
    shiftBottomToTop();
    s_ -= 256;
  }
  placeContainer();
}

void MoreGamesView::shiftBottomToTop() {
  // At the first entry nothing is recycled and c_ stops at 384. move() takes 256 off s_
  // afterwards, so 512 becomes 256, right at the threshold, and the next pull the same way ends
  // here again.
  if (t_ <= 0) {
    c_ = 384;
    s_ = 512;
    return;
  }
  for (int i = 0; i < 2; ++i) {
    --t_;
    auto row = rows_.back();
    rows_.pop_back();
    inx_.pop_back();
    // Lifted by the height of the whole pool, so it lands just above the former top row while the
    // others stay put. With t_ at 2, entries 1 and 0 are drawn.
    row->setY(row->y() - POOLED_ROWS * BTN_H);
    rows_.insert(rows_.begin(), row);
    inx_.insert(inx_.begin(), t_);
    drawRow(*row, t_);
  }
}

void MoreGamesView::shiftTopToBottom() {
  const double n = static_cast<double>(n_);
  // The pool already reaches the last entry: move() turns the -512 into -256, its lower threshold,
  // and c_ is held at the end of the list.
  if (t_ + POOLED_ROWS >= static_cast<int>(n_)) {
    s_ = -512;
    c_ = std::max(c_, -BTN_H * (n - POOLED_ROWS + 2) + BTN_BORDER_OFFSET);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    ++t_;
    auto row = rows_.front();
    rows_.erase(rows_.begin());
    inx_.erase(inx_.begin());
    row->setY(row->y() + POOLED_ROWS * BTN_H);
    rows_.push_back(row);
    inx_.push_back(t_ + 10);
    // With t_ at 0 before the loop, the two rows get entries 11 and 12; one past the end is hidden
    // by drawRow().
    drawRow(*row, t_ + 10);
  }
}

double MoreGamesView::rowTop(const fry::Clip& row) const { return holder_->y() + c_ + row.y(); }

// Null when no pooled row carries the entry at the moment.
fry::Clip* MoreGamesView::rowOfIndex(int inx) const {
  for (std::size_t k = 0; k < rows_.size(); ++k)
    if (inx_[k] == inx) return rows_[k].get();
  return nullptr;
}

}  // namespace frybloom
