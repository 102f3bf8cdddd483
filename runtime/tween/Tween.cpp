/*
 * Moves node properties over time and runs delayed callbacks, all on one clock in seconds. Every
 * request, plain delays included, becomes an entry through to(). advanceTo() walks from one end
 * time to the next, bringing running entries to that moment and completing the one that ends
 * there. Killing marks an entry dead, and a later round of advanceTo() removes it. TweenTimeline
 * stores items with their positions and turns them into engine entries when played.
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

// hasTarget tells a plain delay from a tween whose node is gone. The starting values are not read
// here but in begin().
TweenId TweenEngine::to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars) {
  auto t = std::make_shared<Tw>();
  t->id = ++next_;
  t->target = target;
  t->rawTarget = target.get();
  t->hasTarget = target != nullptr;
  t->start = now_ + std::max(0.0, vars.delay);
  t->duration = std::max(0.0, seconds);
  t->vars = std::move(vars);
  t->vars.owned = t->vars.owned || namesOwner(t->vars.owner);
  tweens_.push_back(t);
  return t->id;
}

// With x at 50 and a given x of 0, the node jumps to 0 and tweens back to 50. It holds the given
// values during any delay. The target must not be null.
TweenId TweenEngine::from(const std::shared_ptr<Node>& target, double seconds, TweenVars vars) {
  // Jump to the given values at once; the tween then runs back to where the node was.
  std::vector<std::pair<Prop, double>> dest;
  // Read everything before setting anything, as setting one property could alter the reading of
  // another.
  for (auto& [p, v] : vars.to) dest.emplace_back(p, getProp(*target, p));
  for (auto& [p, v] : vars.to) setProp(*target, p, v);
  vars.to = dest;
  return to(target, seconds, std::move(vars));
}

TweenId TweenEngine::delayedCall(double seconds, std::function<void()> fn, Owner owner, bool owned) {
  TweenVars v;
  v.delay = seconds;
  v.onComplete = std::move(fn);
  v.owner = std::move(owner);
  v.owned = owned;
  return to(nullptr, 0, std::move(v));
}

// Marking instead of erasing lets the snapshot that advanceTo() is walking see the kill too.
void TweenEngine::kill(TweenId id) {
  for (auto& t : tweens_)
    if (t->id == id) t->dead = true;
}

void TweenEngine::killTweensOf(const Node* target) {
  for (auto& t : tweens_)
    if (t->hasTarget && t->rawTarget == target) t->dead = true;
}

// Also true for a tween still waiting out its delay.
bool TweenEngine::isTweening(const Node* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->dead && t->hasTarget && t->rawTarget == target; });
}

bool TweenEngine::active(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->dead && t->id == id; });
}

// Runs once the delay has passed, so the tracks start from where the node is by then, not from
// where it was when the tween was created.
void TweenEngine::begin(Tw& t) {
  t.started = true;
  auto target = t.target.lock();
  if (target)
    for (auto& [p, v] : t.vars.to) t.tracks.push_back({p, getProp(*target, p), v});
  if (t.vars.onStart) t.vars.onStart();
}

void TweenEngine::advanceTo(double time) {
  // Finish tweens in order of their end, so a chain started by a completion runs on in the same advance.
  for (;;) {
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
    std::shared_ptr<Tw> next;
    double nextEnd = 0;
    for (auto& t : tweens_) {
      // repeat counts extra cycles: a duration of 2 with repeat 2 ends 6 seconds after the start.
      // A negative repeat puts the end of a tween with positive duration out of reach.
      double cycles = t->vars.repeat < 0 ? 1e300 : t->vars.repeat + 1;
      double end = t->start + t->duration * cycles;
      // A hair of tolerance: sums of frame times rarely land exactly on an end.
      if (end <= time + 1e-9 && (!next || end < nextEnd)) next = t, nextEnd = end;
    }
    // First move everything that is running to the current time (or the next completion).
    double stepTime = next ? std::min(nextEnd, time) : time;
    // Callbacks see the exact step time. If a tween ends at 1.0 during an advance to 1.5, a
    // one-second tween started by its completion starts at 1.0 and is halfway when the advance
    // returns.
    now_ = std::max(now_, stepTime);
    // Callbacks may add tweens, which would invalidate a loop over tweens_; the new ones join in
    // the next round.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
      if (t->dead || t->start > stepTime + 1e-9) continue;
      bool alive = !t->hasTarget || !t->target.expired();
      bool ownerAlive = !t->vars.owned || !t->vars.owner.expired();
      if (!alive || !ownerAlive) {
        // Dropped without onComplete.
        t->dead = true;
        continue;
      }
      if (!t->started) begin(*t);
      auto target = t->target.lock();
      // A tween that starts a hair after this step (within the tolerance above) is at its start, not at
      // the end of a cycle before it.
      double local = t->duration > 0 ? std::max(0.0, (stepTime - t->start) / t->duration) : 1;
      // Starting at 1 with duration 2, time 4 gives local 1.5: cycle 1, frac 0.5.
      int cycle = static_cast<int>(std::floor(local));
      // Another tween ending at this same moment also shows its final value now, but completes in
      // a round of its own.
      bool finished = t.get() == next.get() || (t->vars.repeat >= 0 && local >= t->vars.repeat + 1 - 1e-12);
      double frac = finished ? 1 : local - cycle;
      // At the end, local has reached repeat + 1, one past the last cycle. Yoyo needs the last
      // cycle's direction: with repeat 1 that is cycle 1, reversed, so the node ends at its
      // starting values.
      if (finished) cycle = t->vars.repeat;
      bool reversed = t->vars.yoyo && (cycle % 2 == 1);
      double e = t->vars.ease(reversed ? 1 - frac : frac);
      if (finished && reversed) e = t->vars.ease(0);
      if (target)
        for (auto& tr : t->tracks) setProp(*target, tr.prop, tr.from + (tr.to - tr.from) * e);
      if (t->vars.onUpdate) t->vars.onUpdate();
      if (finished && t.get() == next.get()) {
        // Set before the callback, so active() and isTweening() no longer count this tween there.
        t->dead = true;
        auto keep = t->vars.owner.lock();
        if (t->vars.onComplete) t->vars.onComplete();
      }
    }
    if (!next) break;
  }
  now_ = std::max(now_, time);
}

TweenTimeline& TweenTimeline::to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars,
                                 double position) {
  // A negative position appends. After a 2-second item, an appended 1-second item starts at 2 and
  // moves end_ to 3.
  double pos = position < 0 ? end_ : position;
  items_.push_back({target, seconds, std::move(vars), pos, {}});
  end_ = std::max(end_, pos + seconds);
  return *this;
}

TweenTimeline& TweenTimeline::call(std::function<void()> fn, double position) {
  double pos = position < 0 ? end_ : position;
  items_.push_back({nullptr, 0, {}, pos, std::move(fn)});
  end_ = std::max(end_, pos);
  return *this;
}

// Any earlier run is killed first, and items are copied, so a timeline can be played again. The
// owner given here covers the calls and onComplete; tweens keep the owner in their own vars.
void TweenTimeline::play(std::function<void()> onComplete, Owner owner, bool owned) {
  kill();
  for (auto& it : items_) {
    if (it.call) {
      ids_.push_back(engine_.delayedCall(it.position, it.call, owner, owned));
      continue;
    }
    TweenVars v = it.vars;
    v.delay += it.position;
    ids_.push_back(engine_.to(it.target, it.seconds, std::move(v)));
  }
  // Queued last, so among entries with an equal end it completes last.
  if (onComplete) ids_.push_back(engine_.delayedCall(end_, std::move(onComplete), owner, owned));
}

// Nodes stay at the values they had reached.
void TweenTimeline::kill() {
  for (auto id : ids_) engine_.kill(id);
  ids_.clear();
}

}  // namespace fry
