/*
 * Shows promoted games inside a slot clip, either as up to three icons side by side or as a
 * carousel with one game at a time. A slot that reaches the stage measures itself and asks KorVant
 * to show a banner of that size; build() lays out a placement and remove() takes it down. Pictures
 * come in through fetch callbacks, so icons and backgrounds start with an invisible box that
 * already has their size. Game data and icons are held by KorVant and used by both layouts, while
 * a single carousel is kept here between placements.
 */
#include "game/promo/Banner.h"

#include <algorithm>
#include <map>

#include "game/localization/LocKORVANT.h"
#include "game/localization/LocTextCase.h"
#include "game/promo/BannerLayout.h"
#include "game/promo/KorVantRequests.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/net/Image.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

using nlohmann::json;

// ---------------------------------------------------------------- icons and pictures

Frame1::Frame1(json game, double size) : game_(std::move(game)), size_(size) {
  thumb_ = fry::make<fry::Sprite>();
  thumb_->setName("thumb");
  thumb_->setButtonMode(true);
  // Until the picture comes, the icon still measures its size.
  auto box = fry::make<fry::Shape>();
  box->graphics().beginFill(0xFFFFFF, 0);
  // Drawn 1 by 1 with no opacity, so its scale is directly the icon's size in pixels.
  box->graphics().drawRect(0, 0, 1, 1);
  box->graphics().endFill();
  box->setName("box");
  box->setScaleX(size_);
  box->setScaleY(size_);
  thumb_->addChild(box);
  addChild(thumb_);
  clicked_ = on(fry::ev::MOUSE_UP, [this](fry::Event&) { KorVant::bannerClicked(game_); });
}

std::string Frame1::game_id() const { return promo::asReceived(game_.value("game_id", json())); }
std::string Frame1::campaign_id() const { return promo::asReceived(game_.value("campaign_id", json())); }

void Frame1::load() {
  picture_ = LoadThumb::load(KorVant::iconUrl(game_.value("icon", std::string())), *thumb_, false, false, size_, this);
}

void Frame1::resize(double size) {
  size_ = size;
  // Sizes the children and leaves the icon's own scale alone. The box takes the size as its scale;
  // a picture takes the size divided by its pixels, so 70 for a picture 140 wide gives 0.5.
  for (const auto& c : thumb_->children()) {
    if (c->name() == "box") {
      c->setScaleX(size);
      c->setScaleY(size);
    } else if (auto* bmp = dynamic_cast<fry::Bitmap*>(c.get()); bmp && bmp->surface()) {
      bmp->setScaleX(size / cairo_image_surface_get_width(bmp->surface()));
      bmp->setScaleY(size / cairo_image_surface_get_height(bmp->surface()));
    }
  }
}

Background::Background(bool horizontal) {
  double w = horizontal ? 780 : 300, h = horizontal ? 300 : 780;
  auto box = fry::make<fry::Shape>();
  box->graphics().lineStyle(0.1, 0x000000, 0);
  box->graphics().drawRect(0, 0, w, h);
  addChild(box);
}

std::shared_ptr<Background> Background::create(const std::string& name, bool horizontal) {
  auto bg = fry::make<Background>(horizontal);
  if (name.empty()) return bg;  // an answer without a picture keeps the plain slot
  // The background is returned at once and its picture is requested from the scheduler. The
  // callback captures a raw pointer, so it doesn't extend the background's life; the weak
  // reference goes to the timer beside it.
  fry::Runtime::current().scheduler().setTimeout(
      0, [raw = bg.get(), name, horizontal] { raw->picture_ = LoadThumb::load(KorVant::iconUrl(name), *raw, true, horizontal); },
      bg->weak());
  return bg;
}

fry::Handle LoadThumb::load(const std::string& address, fry::Node& clip, bool background, bool horizontal,
                            double size, Frame1* icon) {
  // The callback holds plain pointers to the clip and the icon, so both must still exist when it
  // runs. Each caller keeps the returned handle in the object that owns the clip.
  return KorVant::fetch(address, [=, target = &clip](bool ok, std::string body) {
    if (!ok) return fry::debugLog("[KorVant] Error: no picture from " + address);
    auto image = fry::net::decodeImage(body);
    if (!image) return fry::debugLog("[KorVant] Error: not a picture: " + address);
    // A background is stretched to its full slot and an icon to a square, without keeping
    // proportions: a 1560 x 600 picture in a horizontal slot is scaled by 0.5 both ways.
    double w = background ? (horizontal ? 780 : 300) : size, h = background ? (horizontal ? 300 : 780) : size;
    auto bmp = fry::make<fry::Bitmap>(fry::wrapSurface(fry::net::toSurface(*image).release()));
    bmp->smoothing = true;
    bmp->setName("picture");
    bmp->setScaleX(w / image->width);
    bmp->setScaleY(h / image->height);
    // Must come before the resize below, which reaches only pictures that are already children of
    // the clip.
    target->addChild(bmp);
    if (icon) {
      // The icon may have been resized while its picture was on the way.
      icon->resize(icon->size());
      KorVant::iconLoadedUpdBanner(*icon);
    }
  });
}

// ---------------------------------------------------------------- carousel

namespace {

// 140 x 140 like an icon: a cream tile with four small squares, the game's sign for more games.
std::shared_ptr<fry::Sprite> noIconTile() {
  auto t = fry::make<fry::Sprite>();
  t->setName("noIcon");
  t->setMouseEnabled(false);
  t->setMouseChildren(false);
  auto& g = t->graphics();
  g.lineStyle(4, 0x5B3A29);
  g.beginFill(0xFFF1D6);
  g.drawRoundRect(4, 4, 132, 132, 28);
  g.endFill();
  const std::uint32_t colours[] = {0xFF8FB1, 0xFFD66B, 0x9BE3C9, 0x8FD3FF};
  for (int i = 0; i < 4; ++i) {
    g.lineStyle(3, 0x5B3A29);
    g.beginFill(colours[i]);
    // Columns and rows start at 34 and 74, so the four squares span 34 to 106 and leave 34 free on
    // each side of the 140.
    g.drawRoundRect(34 + (i % 2) * 40, 34 + (i / 2) * 40, 32, 32, 9);
    g.endFill();
  }
  return t;
}

}  // namespace

void McKorvantBanner::onBuilt() {
  auto opts = weak();
  if (auto* right = getChildByName("btnRight")) {
    right->setButtonMode(true);
    right->on(fry::ev::MOUSE_DOWN, [this](fry::Event&) {
      showEntry(+1);
      // Holds off the automatic change after a press. The time already elapsed isn't reset, so
      // once the pause is over the carousel waits only for the rest of its period.
      pause_ = PAUSE;
    }, opts);
  }
  if (auto* left = getChildByName("btnLeft")) {
    left->setButtonMode(true);
    left->on(fry::ev::MOUSE_DOWN, [this](fry::Event&) {
      showEntry(-1);
      pause_ = PAUSE;
    }, opts);
  }
  // The name's field is bold in the clip itself.
  on(fry::ev::ENTER_FRAME, [this](fry::Event&) { carouselStep(); }, opts);
  if (auto* mg = child<fry::TextField>("txtMG")) {
    // A failing caption is logged and goes no further, so the carousel works without it.
    try {
      LocKORVANT::INS().lcTxt(*mg, LocKORVANT::IDS_TR_MORE_GAMES, 1, LocTextCase::CASE_UP);
    } catch (const std::exception& e) {
      fry::debugLog(std::string("[KorVant] caption: ") + e.what());
    }
  }
}

void McKorvantBanner::restart() {
  // Forgetting what was sent makes each new placement report its impressions afresh.
  sent_.clear();
  pause_ = elapsed_ = 0;
  entry_ = 0;
  showEntry(0);
}

void McKorvantBanner::showEntry(int step, bool effect) {
  const json& data = KorVant::currentBannerData();
  // Without a list of games the clip stays as it was, and nothing is reported.
  if (!data.is_object() || !data.contains("games") || !data["games"].is_array() || data["games"].empty()) return;
  const json& games = data["games"];
  // Step 0 comes from restart() and also starts the animations over; moving between entries leaves
  // them running.
  if (step == 0)
    for (const char* n : {"bee", "fx"})
      if (auto* c = child<fry::Clip>(n)) c->gotoAndPlay(1);
  int n = static_cast<int>(games.size());
  entry_ += step;
  // Wraps at both ends: with five games, a step on from 4 gives 0 and a step back from 0 gives 4.
  // The first test also catches an index left too high by a shorter list.
  if (entry_ >= n) entry_ = 0;
  if (entry_ < 0) entry_ = n - 1;
  const json& g = games[static_cast<std::size_t>(entry_)];
  std::string cid = promo::asReceived(g.value("campaign_id", json())), gid = promo::asReceived(g.value("game_id", json()));
  std::shared_ptr<Frame1> picked;
  const auto& icons = KorVant::currentIcons();
  for (std::size_t i = 0; i < icons.size() && i < 3; ++i) {
    // Each icon is detached, matching or not, which clears the previous entry's icon. The match
    // goes by campaign and game id together, since one id alone might fit several entries.
    if (icons[i]->parent()) icons[i]->removeFromParent();
    if (icons[i]->campaign_id() == cid && icons[i]->game_id() == gid) picked = icons[i];
  }
  if (auto* tf = child<fry::TextField>("txt")) {
    std::string name = g.value("name", std::string());
    try {
      // If fitting the capitalised name into the field throws, the name is shown as received.
      LocKORVANT::INS().writeInArea(*tf, applyPromoTextCase(name, LocTextCase::CASE_UP), 1, 15);
    } catch (const std::exception&) {
      tf->setText(name);
    }
  }
  std::string key = cid + "_" + gid;
  // The carousel goes round repeatedly, but each campaign and game pair is reported once per
  // restart.
  if (std::find(sent_.begin(), sent_.end(), key) == sent_.end()) {
    KorVant::bannerImpression(g);
    sent_.push_back(key);
  }
  auto* cont = getChildByName("icoCont");
  if (picked && cont) {
    picked->resize(140);
    picked->setPosition(0, 0);
    cont->addChild(picked);
  }
  // Only three icons are made, so later entries have none: a calm tile stands in its place instead of a
  // hole. It is no button (there is nothing to open).
  if (cont) {
    auto* tile = cont->getChildByName("noIcon");
    // Made once and then reused; index 0 keeps it beneath the other children.
    if (!tile) tile = cont->addChildAt(noIconTile(), 0);
    tile->setVisible(!picked);
  }
  if (cont && effect)
    if (auto* osv = dynamic_cast<fry::Clip*>(cont->getChildByName("osv"))) {
      // Adding it again after the icon makes it the last child, so the effect is drawn over the
      // picture.
      cont->addChild(osv->self());
      osv->gotoAndPlay(1);
    }
}

void McKorvantBanner::carouselStep() {
  // Neither the pause nor the period advances while the carousel can't be seen.
  if (KorVant::appInBackground() || !visible() || !parent() || !stage()) return;
  // Seconds per frame, about 0.0167 at a rate of 60. The small addend prevents a division by zero.
  double dt = 1 / (fry::Runtime::current().frameRate() + 0.001);
  if (pause_ > 0) {
    pause_ -= dt;
    return;
  }
  elapsed_ += dt;
  if (elapsed_ >= PERIOD) {
    elapsed_ = 0;
    showEntry(+1);
  }
}

// ---------------------------------------------------------------- slot clip

namespace {

// Holds weak references, so being listed here doesn't keep a slot clip alive.
std::map<std::string, std::weak_ptr<Korvant>>& registry() {
  static std::map<std::string, std::weak_ptr<Korvant>> r;
  return r;
}

// The strong reference lets the carousel outlive the holder it was shown in; build() creates it on
// first need and reuses it.
std::shared_ptr<McKorvantBanner>& carouselSlot() {
  static std::shared_ptr<McKorvantBanner> c;
  return c;
}

}  // namespace

void Korvant::onBuilt() {
  listen(*this, fry::ev::ADDED_TO_STAGE, [this](fry::Event& e) {
    // Placing acts only on an event aimed at this clip, not on one that comes from a child.
    if (e.target() == this) placed();
  });
  listen(*this, fry::ev::REMOVED_FROM_STAGE, [](fry::Event& e) {
    (void)e;
    hide();
  });
}

void Korvant::placed() {
  auto* area = getChildByName("korvant_btn");
  if (!area) return;
  // The size must be read before the scale is reset, because it includes the scale given to the
  // clip. A 780 x 300 clip scaled by 0.5 yields 390 x 150; the area then takes that size at scale
  // 1, so the banner put inside isn't stretched.
  w_ = width();
  h_ = height();
  setScaleX(1);
  setScaleY(1);
  area->setWidth(w_);
  area->setHeight(h_);
  area->setVisible(false);
  show();
  // Keyed by the parent's name, so a later slot under a parent of the same name replaces the
  // earlier one.
  if (parent()) registry()[parent()->name()] = std::static_pointer_cast<Korvant>(self());
}

void Korvant::show() {
  auto g = banner::slotGeometry(w_, h_);
  KorVant::show(g.horizontal ? "horizontal" : "vertical", 0, 0, w_, h_, *this, g.contX, g.contY, g.contWidth,
                g.contHeight, g.thumbSize);
}

void Korvant::hide() {
  // Called from the removal listener; an exception stops here instead of breaking into the
  // removal.
  try {
    KorVant::hide();
  } catch (...) {
  }
}

Korvant* Korvant::getInstance(const std::string& parentName) {
  auto it = registry().find(parentName);
  // Null for an unknown name and for a slot that is gone. The plain pointer doesn't keep the slot
  // alive, so it shouldn't be stored.
  return it == registry().end() ? nullptr : it->second.lock().get();
}

// ---------------------------------------------------------------- layouts

namespace banner {

McKorvantBanner* carousel() { return carouselSlot().get(); }

void resetForTests() {
  // Detached first, because a parent would hold its own reference and keep the carousel after the
  // reset.
  if (auto& c = carouselSlot(); c && c->parent()) c->removeFromParent();
  carouselSlot().reset();
  registry().clear();
}

std::shared_ptr<fry::Node> build(const KorVant::Placement& p, fry::Node& container) {
  auto holder = fry::make<fry::Sprite>();
  holder->setName("korvantBanner");
  holder->setPosition(p.x, p.y);
  auto thumbs = fry::make<fry::Sprite>();
  thumbs->setName("thumbs");
  thumbs->setPosition(p.contX, p.contY);
  const bool vertical = p.type == "vertical";
  if (KorVant::bannerVersion() == 1) {
    // Tested before anything is added, so a bad type leaves the container untouched.
    if (p.type != "horizontal" && !vertical)
      throw std::invalid_argument("KorVant.construct: You need enter a valid type, it can be 'horizontal' or 'vertical'.");
    std::vector<json> shown;
    const json& data = KorVant::currentBannerData();
    long long total = promo::idOf(data.value("total", json(0)));
    // The received total caps the list: three games with a total of 2 report two impressions.
    for (std::size_t i = 0; i < data["games"].size() && static_cast<long long>(i) < total; ++i) shown.push_back(data["games"][i]);
    KorVant::bannerImpressions(shown);
    auto fit = fitThumbs(!vertical, p.contWidth, p.contHeight, p.thumbSize);
    KorVant::setPlacedThumb(fit.thumb);
    for (const auto& icon : KorVant::currentIcons())
      if (icon->arrived()) icon->resize(fit.thumb);
    if (auto bg = KorVant::background(!vertical)) {
      bg->setWidth(p.width);
      bg->setHeight(p.height);
      // Added before the icons so that it lies beneath them.
      holder->addChild(bg);
    }
    holder->addChild(thumbs);
    auto spots = iconSpots(!vertical, p.contWidth, p.contHeight, fit);
    const auto& icons = KorVant::currentIcons();
    // Runs backwards, so the first icon is added last and lies on top. The count is made an int
    // before the subtraction: no icons give -1 and the loop is skipped.
    for (int i = std::min<int>(2, static_cast<int>(icons.size()) - 1); i >= 0; --i) {
      icons[i]->resize(fit.thumb);
      icons[i]->setPosition(spots[i].x, spots[i].y);
      thumbs->addChild(icons[i]);
    }
    container.addChild(holder);
    return holder;
  }
  holder->addChild(thumbs);
  container.addChild(holder);
  auto& c = carouselSlot();
  if (!c) {
    c = fry::Library::instance().createAs<McKorvantBanner>("McKorvantBanner");
    if (!c) throw std::runtime_error("no McKorvantBanner in the library");
  }
  auto place = carouselPlace(vertical, KorVant::bannerAlign(), p.width, p.height, p.contWidth, p.contHeight);
  c->setScaleX(place.scaleX);
  c->setScaleY(place.scaleY);
  c->setPosition(place.x, place.y);
  holder->addChild(c);
  // The carousel still carries the entry, timers and sent list of its last placement; restart()
  // drops them.
  c->restart();
  return holder;
}

// Clears the caller's pointer as well, and with an empty one still removes the icons and stops the
// animations.
void remove(std::shared_ptr<fry::Node>& holder) {
  for (const auto& icon : KorVant::currentIcons())
    if (icon->parent()) icon->removeFromParent();
  KorVant::currentIcons().clear();
  // The carousel itself lives on, so its animations have to be stopped explicitly.
  if (auto* c = carousel())
    for (const char* n : {"bee", "fx"})
      if (auto* clip = c->child<fry::Clip>(n)) clip->stop();
  if (holder) {
    if (auto* thumbs = holder->getChildByName("thumbs")) thumbs->removeFromParent();
    if (holder->parent()) holder->removeFromParent();
    holder.reset();
  }
}

}  // namespace banner
}  // namespace frybloom
