/*
 * Animates node properties and fires delayed calls on a clock that moves only in advanceTo.
 * Tweens, delayed calls and timeline items all go through add into one list, each with a start
 * time relative to the current clock. advanceTo then steps from one completion to the next,
 * applying eased values and running callbacks. Killing or cancelling only sets a flag, and the
 * next pass drops the entry, so callbacks may do either.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>

#include "runtime/display/Node.h"

namespace fry {

double getProp(const Node& n, Prop p) {
  switch (p) {
    case Prop::X: return n.x();
    case Prop::Y: return n.y();
    case Prop::ScaleX: return n.scaleX();
    case Prop::ScaleY: return n.scaleY();
    case Prop::Rotation: return n.rotation();
    case Prop::Alpha: return n.alpha();
    case Prop::Width: return n.width();
    case Prop::Height: return n.height();
  }
  return 0;
}

void setProp(Node& n, Prop p, double v) {
  switch (p) {
    case Prop::X: n.setX(v); break;
    case Prop::Y: n.setY(v); break;
    case Prop::ScaleX: n.setScaleX(v); break;
    case Prop::ScaleY: n.setScaleY(v); break;
    case Prop::Rotation: n.setRotation(v); break;
    case Prop::Alpha: n.setAlpha(v); break;
    case Prop::Width: n.setWidth(v); break;
    case Prop::Height: n.setHeight(v); break;
  }
}

void TweenEngine::add(const std::shared_ptr<Node>& target, double seconds, TweenVars vars,
                      std::shared_ptr<Cancellable> gate, const Owner& owner, bool owned) {
  auto t = std::make_shared<Tw>();
  t->gate = std::move(gate);
  t->owner = owner;
  t->owned = owned;
  t->target = target;
  t->rawTarget = target.get();
  // Tells a tween made without a target from one whose target has gone: lock() is empty for both,
  // but only the second must end.
  t->hasTarget = target != nullptr;
  t->start = now_ + std::max(0.0, vars.delay);
  t->duration = std::max(0.0, seconds);
  t->vars = std::move(vars);
  tweens_.push_back(t);
}

Handle TweenEngine::to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars) {
  auto gate = std::make_shared<Cancellable>();
  add(target, seconds, std::move(vars), gate, {}, false);
  return Handle(gate);
}

void TweenEngine::to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars, const Owner& owner) {
  requireOwner(owner);
  // No handle shares this gate, so the tween lasts until it finishes, is killed, or loses its
  // owner or target.
  add(target, seconds, std::move(vars), std::make_shared<Cancellable>(), owner, true);
}

// Jumps to the given values at once; the tween then runs back to where the node was.
void TweenEngine::jumpToFrom(const std::shared_ptr<Node>& target, TweenVars& vars) {
  // Reads every current value before setting any, so one setter cannot disturb another's end
  // value. For a node at x 50 and a given x of 0, the node goes to 0 now, even if the tween is
  // delayed, and vars.to becomes 50. The target must not be null.
  std::vector<std::pair<Prop, double>> dest;
  for (auto& [p, v] : vars.to) dest.emplace_back(p, getProp(*target, p));
  for (auto& [p, v] : vars.to) setProp(*target, p, v);
  vars.to = dest;
}

Handle TweenEngine::from(const std::shared_ptr<Node>& target, double seconds, TweenVars vars) {
  jumpToFrom(target, vars);
  return to(target, seconds, std::move(vars));
}

void TweenEngine::from(const std::shared_ptr<Node>& target, double seconds, TweenVars vars, const Owner& owner) {
  jumpToFrom(target, vars);
  to(target, seconds, std::move(vars), owner);
}

Handle TweenEngine::delayedCall(double seconds, std::function<void()> fn) {
  return to(nullptr, 0, {.delay = seconds, .onComplete = std::move(fn)});
}

void TweenEngine::delayedCall(double seconds, std::function<void()> fn, const Owner& owner) {
  to(nullptr, 0, {.delay = seconds, .onComplete = std::move(fn)}, owner);
}

void TweenEngine::killTweensOf(const Node* target) {
  for (auto& t : tweens_)
    if (t->hasTarget && t->rawTarget == target) t->dead = true;
}

bool TweenEngine::isTweening(const Node* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
    return !t->dead && !t->gate->cancelled && t->hasTarget && t->rawTarget == target;
  });
}

void TweenEngine::begin(Tw& t) {
  t.started = true;
  auto target = t.target.lock();
  // Start values are read on the first step rather than in add, so a delayed tween leaves from
  // wherever the node is by then.
  if (target)
    for (auto& [p, v] : t.vars.to) t.tracks.push_back({p, getProp(*target, p), v});
  if (t.vars.onStart) t.vars.onStart();
}

void TweenEngine::advanceTo(double time) {
  // Finish tweens in order of their end, so a chain started by a completion runs on in the same advance.
  for (;;) {
    std::erase_if(tweens_, [](const auto& t) { return t->dead || t->gate->cancelled; });
    std::shared_ptr<Tw> next;
    double nextEnd = 0;
    for (auto& t : tweens_) {
      double cycles = t->vars.repeat < 0 ? 1e300 : t->vars.repeat + 1;
      double end = t->start + t->duration * cycles;
      // A hair of tolerance: sums of frame times rarely land exactly on an end.
      if (end <= time + 1e-9 && (!next || end < nextEnd)) next = t, nextEnd = end;
    }
    // First move everything that is running to the current time (or the next completion).
    double stepTime = next ? std::min(nextEnd, time) : time;
    // Callbacks see this time. Advancing from 1.0 to 1.1 with an end at 1.04 first steps to 1.04;
    // a tween started by that completion begins there and has run 0.06 s after the next pass.
    now_ = std::max(now_, stepTime);
    // Callbacks may add to tweens_, which would invalidate a loop over it; additions wait for the
    // next pass.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
      if (t->dead || t->gate->cancelled || t->start > stepTime + 1e-9) continue;
      bool alive = !t->hasTarget || !t->target.expired();
      bool ownerAlive = !t->owned || !t->owner.expired();
      if (!alive || !ownerAlive) {
        t->dead = true;
        continue;
      }
      if (!t->started) begin(*t);
      auto target = t->target.lock();
      // A tween that starts a hair after this step (within the tolerance above) is at its start, not at
      // the end of a cycle before it.
      double local = t->duration > 0 ? std::max(0.0, (stepTime - t->start) / t->duration) : 1;
      // With a duration of 0.5 and 1.2 s elapsed, local is 2.4: cycle 2, 0.4 of the way through.
      int cycle = static_cast<int>(std::floor(local));
      // Another tween ending at this same step also gets its final values here, but its onComplete
      // waits for the pass in which it is next.
      bool finished = t.get() == next.get() || (t->vars.repeat >= 0 && local >= t->vars.repeat + 1 - 1e-12);
      double frac = finished ? 1 : local - cycle;
      if (finished) cycle = t->vars.repeat;
      // Odd cycles run backwards. With repeat 1 the last cycle is 1, so the tween finishes on
      // ease(0), not ease(1).
      bool reversed = t->vars.yoyo && (cycle % 2 == 1);
      double e = t->vars.ease(reversed ? 1 - frac : frac);
      if (finished && reversed) e = t->vars.ease(0);
      if (target)
        for (auto& tr : t->tracks) setProp(*target, tr.prop, tr.from + (tr.to - tr.from) * e);
      if (t->vars.onUpdate) t->vars.onUpdate();
      if (finished && t.get() == next.get()) {
        // Marked before the callback, so isTweening no longer counts this tween there; the lock
        // below keeps the owner alive until the callback returns.
        t->dead = true;
        auto keep = t->owner.lock();
        if (t->vars.onComplete) t->vars.onComplete();
      }
    }
    if (!next) break;
  }
  now_ = std::max(now_, time);
}

TweenTimeline& TweenTimeline::to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars,
                                 double position) {
  double pos = position < 0 ? end_ : position;
  items_.push_back({target, seconds, std::move(vars), pos, {}});
  // An item placed early never pulls the end back: after a 0.5 s tween, one at 0.2 lasting 0.1
  // leaves end_ at 0.5.
  end_ = std::max(end_, pos + seconds);
  return *this;
}

TweenTimeline& TweenTimeline::call(std::function<void()> fn, double position) {
  double pos = position < 0 ? end_ : position;
  items_.push_back({nullptr, 0, {}, pos, std::move(fn)});
  end_ = std::max(end_, pos);
  return *this;
}

std::shared_ptr<Cancellable> TweenTimeline::start(std::function<void()> onComplete, const Owner& owner, bool owned) {
  // One gate serves every entry, so cancelling it stops the whole timeline. Items are copied, not
  // moved, which lets the same recipe be played again.
  auto gate = std::make_shared<Cancellable>();
  for (auto& it : items_) {
    if (it.call) {
      engine_.add(nullptr, 0, {.delay = it.position, .onComplete = it.call}, gate, owner, owned);
      continue;
    }
    TweenVars v = it.vars;
    v.delay += it.position;
    engine_.add(it.target, it.seconds, std::move(v), gate, owner, owned);
  }
  // Added last because advanceTo takes the earliest added among equal ends, so items ending at
  // that same time complete first.
  if (onComplete) engine_.add(nullptr, 0, {.delay = end_, .onComplete = std::move(onComplete)}, gate, owner, owned);
  return gate;
}

Handle TweenTimeline::play(std::function<void()> onComplete) { return Handle(start(std::move(onComplete), {}, false)); }

void TweenTimeline::play(std::function<void()> onComplete, const Owner& owner) {
  requireOwner(owner);
  start(std::move(onComplete), owner, true);
}

}  // namespace fry
