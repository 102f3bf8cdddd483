/*
 * Binds a scene's declared parts and turns its table rows into tweens, clip states, sounds and
 * waits. Slots register themselves while the scene is being constructed, and onBuilt() resolves
 * them before the scene's own built() runs. Tweens and listeners are started with the scene's
 * weak() handle as their owner.
 */
#include "game/kit/KitScene.h"

#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/base/AssetError.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom::kit {

// The scene keeps the slot's address, which is why slots cannot be copied. Slots are members of a
// derived scene, so slots_ already exists when they register.
PartSlot::PartSlot(KitScene& scene, std::string path) : path_(std::move(path)) { scene.slots_.push_back(this); }

void KitScene::onBuilt() {
  // Until this loop has run, a part's pointer is null, so constructors must not use parts.
  for (PartSlot* s : slots_) s->bind(*this);
  built();
}

fry::Node& KitScene::part(const std::string& path) const {
  if (fry::Node* n = findPath(path)) return *n;
  throw fry::AssetError(symbolName() + " has no part named " + path);
}

void KitScene::slideX(fry::Node& n, double x, double delay, std::function<void()> done) {
  // The height is read at the call and becomes the tween's Y target, so the node is held there
  // during the slide.
  slideTo(n, x, n.y(), delay, std::move(done));
}

void KitScene::slideTo(fry::Node& n, double x, double y, double delay, std::function<void()> done) {
  fry::Runtime::current().tweens().to(
      n.self(), slide_.seconds,
      {.to = {{fry::Prop::X, x}, {fry::Prop::Y, y}}, .delay = delay, .ease = slide_.ease, .onComplete = std::move(done)},
      weak());
}

void KitScene::move(fry::Node& n, const Move& m, std::function<void()> done) {
  fry::TweenVars v;
  if (m.x) v.to.push_back({fry::Prop::X, *m.x});
  if (m.y) v.to.push_back({fry::Prop::Y, *m.y});
  if (m.scale) v.to.insert(v.to.end(), {{fry::Prop::ScaleX, *m.scale}, {fry::Prop::ScaleY, *m.scale}});
  v.delay = m.delay;
  v.ease = m.ease ? m.ease : slide_.ease;
  v.onComplete = std::move(done);
  fry::Runtime::current().tweens().to(n.self(), m.seconds, std::move(v), weak());
}

// Works in two passes, so parts with a delay already wait at their start while others move. `then`
// hangs on the last row of the table, not the slowest: if an earlier row has a longer delay, it is
// still moving when `then` runs. With no rows, `then` is not called.
void KitScene::slideIn(std::span<const Entrance> rows, std::function<void()> then) {
  for (const Entrance& r : rows) {
    fry::Node& n = part(r.part);
    n.setX(r.fromX);
    if (r.fromY) n.setY(*r.fromY);
    if (r.fromScale) n.setScale(*r.fromScale);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Entrance& r = rows[i];
    fry::Node& n = part(r.part);
    // Read after the first pass, so a row with fromY but no toY stays at fromY. Likewise a
    // fromScale without toScale stays as the part's scale.
    fry::TweenVars v{.to = {{fry::Prop::X, r.toX}, {fry::Prop::Y, r.toY.value_or(n.y())}},
                     .delay = r.delay,
                     .ease = slide_.ease};
    if (r.toScale) v.to.insert(v.to.end(), {{fry::Prop::ScaleX, *r.toScale}, {fry::Prop::ScaleY, *r.toScale}});
    if (i + 1 == rows.size()) v.onComplete = std::move(then);
    fry::Runtime::current().tweens().to(n.self(), slide_.seconds, std::move(v), weak());
  }
}

void KitScene::reset(std::span<const ClipReset> rows) {
  for (const ClipReset& r : rows) {
    // clip() throws for a part that is not a clip, so kAsIs must skip it; such a part can still be
    // hidden below. A row without `hidden` does not show a part again.
    if (r.frame != kAsIs) {
      fry::Clip& c = clip(r.part);
      if (r.frame == kStopHere)
        c.stop();
      else
        c.gotoAndStop(r.frame);
    }
    if (r.hidden) part(r.part).setVisible(false);
  }
}

void KitScene::once(fry::EventDispatcher& source, const std::string& type, std::function<void()> fn) {
  source.on(type, [fn = std::move(fn)](fry::Event&) { fn(); }, weak(), {.once = true});
}

void KitScene::playFor(const TimedSound& s, std::function<void()> then) {
  SoundPlayControl::playSoundMethod(s.channel, s.sound, s.repeat);
  std::string channel = s.channel;
  setTimeout(s.ms, [channel, then = std::move(then)] {
    // The channel is stopped first, so `then` can start a new sound on it.
    SoundPlayControl::stopSoundMethod(channel);
    if (then) then();
  });
}

void KitScene::afterFrames(int frames, std::function<void()> fn) {
  // The listener is on the scene itself, so it goes with the scene; it holds its own handle to end itself.
  auto left = std::make_shared<int>(frames);
  auto waiting = std::make_shared<fry::Handle>();
  *waiting = on(fry::ev::ENTER_FRAME, [left, waiting, fn = std::move(fn)](fry::Event&) {
    // With 3 frames the count goes 2, 1, 0 and `fn` runs on the third; 0 or less acts like 1.
    if (--*left > 0) return;
    waiting->cancel();
    fn();
  });
}

void KitScene::playFrom1(fry::Clip& c) {
  c.setVisible(true);
  c.gotoAndPlay(1);
}

}  // namespace frybloom::kit
