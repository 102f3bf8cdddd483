/*
 * Saves a picture of a plate when its button is tapped, then plays the effects that confirm it.
 * shoot() saves first, and only a successful save sets busy_ and starts the flash, the flight and
 * the text side by side. busy_ blocks further taps until the flight reports its end, so every path
 * through fly() has to lead to done(). The tweens are started with owner_, the scene the camera
 * was attached to.
 */
#include "game/decor/PlateCamera.h"

#include "game/decor/PlatePicture.h"
#include "game/shell/MainApp.h"
#include "game/shell/BubbleBtns.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/display/Picture.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {
namespace {

fry::TweenVars vars(std::vector<std::pair<fry::Prop, double>> to, fry::Easing ease = fry::ease::quadOut) {
  return {.to = std::move(to), .ease = ease};
}

}  // namespace

// The button and the owner must exist; the button is used here without a check, whereas a null
// plate only makes shoot() return.
std::shared_ptr<PlateCamera> PlateCamera::attach(fry::Node& owner, Parts parts) {
  std::shared_ptr<PlateCamera> cam(new PlateCamera(owner, parts));
  parts.button->setButtonMode(true);
  BubbleBtns::attachTo(*parts.button);
  // The owner's listener keeps the camera alive as long as the owner lives.
  parts.button->on(fry::ev::CLICK, [cam](fry::Event&) { cam->shoot(); }, owner.weak());
  return cam;
}

void PlateCamera::shoot() {
  if (busy_ || !parts_.plate || owner_.expired()) return;
  SoundPlayControl::playSoundMethod("games", "click");
  auto picture = pictureOf(*parts_.plate);
  if (!picture) return;
  lastSaved_ = savePicture(*picture);
  if (!lastSaved_) return;  // logged; the child sees no confirmation for what was not kept
  // Set after the save, so a failed attempt leaves the camera ready for the next tap.
  busy_ = true;
  flash();
  fly(*picture);
  showSaved();
}

void PlateCamera::flash() {
  if (!parts_.flash) return;
  auto f = parts_.flash->self();
  f->setAlpha(1);
  f->setVisible(true);
  auto v = vars({{fry::Prop::Alpha, 0}});
  v.onComplete = [f] { f->setVisible(false); };
  fry::Runtime::current().tweens().to(f, kFlashSeconds, std::move(v), owner_);
}

void PlateCamera::fly(const fry::net::Image& picture) {
  auto owner = owner_.lock();
  // Holds the camera weakly, so a pending animation does not prolong its life.
  auto done = [self = weak_from_this()] {
    if (auto s = self.lock()) s->busy_ = false;
  };
  if (!parts_.albumIcon || !owner) {
    // With no icon to fly to, the camera still stays busy for kFlySeconds before it takes another
    // tap.
    fry::Runtime::current().tweens().delayedCall(kFlySeconds, done, owner_);
    return;
  }
  // The picture starts where the plate is and shrinks into the album.
  fry::Rect from = parts_.plate->getBounds(owner.get());
  fry::Rect to = parts_.albumIcon->getBounds(owner.get());
  auto photo = fry::make<fry::Bitmap>(fry::wrapSurface(fry::net::toSurface(picture).release()));
  photo->setName("photo");
  photo->setMouseEnabled(false);
  // Scales the picture's pixels to the plate's size on screen: 800 pixels over a plate 400 wide
  // give 0.5. The max() keeps an empty picture from dividing by zero.
  double sx = from.w / std::max(1, picture.width), sy = from.h / std::max(1, picture.height);
  photo->setPosition(from.x, from.y);
  photo->setScaleX(sx), photo->setScaleY(sy);
  owner->addChild(photo);
  // Fits the photo into 80% of the icon with its proportions kept. A 400 x 400 plate and a 100 x
  // 80 icon give min(0.25, 0.2) * 0.8 = 0.16, so it ends 64 wide, and the X and Y targets centre
  // it on the icon.
  double k = std::min(to.w / std::max(1.0, from.w), to.h / std::max(1.0, from.h)) * 0.8;
  auto v = vars({{fry::Prop::X, to.x + to.w / 2 - from.w * k / 2},
                 {fry::Prop::Y, to.y + to.h / 2 - from.h * k / 2},
                 {fry::Prop::ScaleX, sx * k},
                 {fry::Prop::ScaleY, sy * k}},
                fry::ease::quadIn);
  // The flight waits 0.175 s, half the flash, so busy_ lasts about 0.875 s on this path.
  v.delay = kFlashSeconds * 0.5;
  std::weak_ptr<fry::Node> icon = parts_.albumIcon->weak();
  v.onComplete = [photo, icon, done, owner = owner_] {
    photo->removeFromParent();
    if (auto i = icon.lock()) {
      // The album takes the picture with a little hop.
      double s = i->scaleX();
      i->setScaleX(s * 1.25), i->setScaleY(s * 1.25);
      auto back = vars({{fry::Prop::ScaleX, s}, {fry::Prop::ScaleY, s}}, fry::ease::elasticOut);
      fry::Runtime::current().tweens().to(i, 0.5, std::move(back), owner);
    }
    // Outside the icon check, so the camera is freed even when the icon has gone in the meantime.
    done();
  };
  fry::Runtime::current().tweens().to(photo, kFlySeconds, std::move(v), owner_);
}

void PlateCamera::showSaved() {
  if (!parts_.savedText) return;
  auto t = parts_.savedText->self();
  // The text is set only when a MainApp is found; otherwise the field shows what it already holds.
  if (MainApp* root = MainApp::of(*t)) root->locTx(t.get(), "IDS_TR_WALLPAPER_SAVED", 1, false, "caseUpFirst");
  t->setAlpha(1);
  t->setVisible(true);
  auto v = vars({{fry::Prop::Alpha, 0}});
  // The delay holds the text at full strength for 2 s before the 0.4 s fade.
  v.delay = kSavedSeconds;
  v.onComplete = [t] { t->setVisible(false); };
  fry::Runtime::current().tweens().to(t, 0.4, std::move(v), owner_);
}

}  // namespace frybloom
