/*
 * Places a settings menu in one corner of a screen and takes it away when the screen changes
 * frame. The frame script of a Privacy79 holder calls addConfigBtn, which gives the holder to the
 * installed hook or adds a BtnConfigMc clip from the library. Once a BtnConfig reaches the stage,
 * arrive picks the corner, clamps the position, takes in the two buttons of CtrlEU and starts a
 * per-frame watch; frame ends that watch and removes the whole holder.
 */
#include "game/privacy/BtnConfig.h"

#include <algorithm>

#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace frybloom {
namespace {

// Puts `button` in place of the holder clip's placeholder (its first child).
void replacePlaceholder(fry::Node* holder, fry::Clip* button) {
  if (!holder || !button) return;
  if (holder->numChildren() > 0 && holder->getChildAt(0) != button) holder->removeChildAt(0);
  holder->addChildAt(button->self(), 0);
}

std::function<void(fry::Node&)>& addConfigBtnHook() {
  static std::function<void(fry::Node&)> hook;
  return hook;
}

}  // namespace

BtnConfig::BtnConfig() {
  _added = on(fry::ev::ADDED_TO_STAGE, [this](fry::Event&) { arrive(); });
}

fry::Clip* BtnConfig::menu() const { return child<fry::Clip>("menu"); }

void BtnConfig::arrive() {
  if (_arrived) return;
  _arrived = true;
  fry::Stage* s = stage();
  fry::Node* holder = parent();
  if (!s || !holder) return;
  _holder = holder->weak();
  if (holder->numChildren() > 0 && holder->getChildAt(0) != this) holder->getChildAt(0)->setX(5000);

  fry::Point at = localToGlobal({0, 0});
  double cx = s->stageWidth() / 2, cy = s->stageHeight() / 2;
  // A point exactly on a centre line matches none of the four tests and counts as corner 1. On a
  // 1280 by 768 stage, (1200, 60) lies right of 640 and above 384, so it is corner 2.
  if (at.x < cx && at.y < cy) _corner = 1;
  else if (at.x > cx && at.y < cy) _corner = 2;
  else if (at.x > cx && at.y > cy) _corner = 3;
  else if (at.x < cx && at.y > cy) _corner = 4;
  else _corner = 1;
  // Each corner owns two neighbouring menu frames: 1 and 2 for corner 1, 3 and 4 for corner 2, up
  // to 7 and 8. The end of arrive steps to the second one when the consent button is showing.
  if (fry::Clip* m = menu()) m->gotoAndStop(1 + 2 * (_corner - 1));

  bool magnet = PrivacyPolicy::exists() && PrivacyPolicy::INS().btnConfigMagnetCorner;
  double border = PrivacyPolicy::exists() ? PrivacyPolicy::INS().btnConfigBorder : 5;
  // Pushing the holder far outside makes the clamp below pull the button back to the two edges of
  // its corner.
  if (magnet) {
    static constexpr double far[4][2] = {{-5000, -5000}, {5000, -5000}, {5000, 5000}, {-5000, 5000}};
    holder->setPosition(far[_corner - 1][0], far[_corner - 1][1]);
  }
  if (holder->numChildren() > 0 && holder->getChildAt(0) != this) holder->removeChildAt(0);
  // With a border of 5, m is -5; a gear 60 wide then keeps the origin of this clip at least 25
  // from the left and right edges.
  double m = border - 10;
  fry::Node* gear = getChildByName("btnConfig");
  double hw = gear ? gear->width() / 2 : 0, hh = gear ? gear->height() / 2 : 0;
  fry::Point now = localToGlobal({0, 0});
  fry::Point clamped{std::clamp(now.x, hw + m, s->stageWidth() - (hw + m)),
                     std::clamp(now.y, hh + m, s->stageHeight() - (hh + m))};
  if (clamped.x != now.x || clamped.y != now.y) {
    fry::Point local = holder->globalToLocal(clamped);
    setPosition(local.x, local.y);
  }

  CtrlEU* ctrl = PrivacyPolicy::exists() ? PrivacyPolicy::INS().ctrl() : nullptr;
  if (fry::Clip* m2 = menu(); m2 && ctrl) {
    replacePlaceholder(m2->getChildByName("btnPrv"), ctrl->btnMainPrivacy());
    replacePlaceholder(m2->getChildByName("btnCns"), ctrl->btnMainConsent());
  }

  if (fry::Node* screen = holder->parent()) {
    _screen = screen->weak();
    screen->setChildIndex(holder, screen->numChildren() - 1);
    if (auto* clip = dynamic_cast<fry::Clip*>(screen)) _screenFrame = clip->currentFrame();
  }
  _frame = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { frame(); });

  if (ctrl && ctrl->btnMainConsent()->scaleX() > 0)
    if (fry::Clip* m3 = menu()) m3->nextFrame();
}

void BtnConfig::frame() {
  auto screen = _screen.lock();
  auto* clip = dynamic_cast<fry::Clip*>(screen.get());
  // A screen that is not a Clip has no frame to compare, so there only leaving the stage ends the
  // watch.
  bool gone = !stage() || (clip && clip->currentFrame() != _screenFrame);
  if (!gone) return;
  _frame.cancel();
  if (auto holder = _holder.lock(); holder && screen && holder->parent() == screen.get()) screen->removeChild(holder.get());
}

void Privacy79::setAddConfigBtn(std::function<void(fry::Node&)> add) { addConfigBtnHook() = std::move(add); }

void Privacy79::addConfigBtn(fry::Node& holder) {
  if (addConfigBtnHook()) {
    addConfigBtnHook()(holder);
    return;
  }
  auto& lib = fry::Library::instance();
  if (!lib.has("BtnConfigMc")) {
    fry::debugLog("[PrivacyPolicy] no BtnConfigMc in the library, no settings button");
    return;
  }
  holder.addChild(lib.create("BtnConfigMc"));
}

void Privacy79::onBuilt() {
  addFrameScript(1, [this] { addConfigBtn(*this); });
}

}  // namespace frybloom
