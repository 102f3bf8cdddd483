#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/base/Easing.h"

namespace fry {

class Node;

enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha, Width, Height };
double getProp(const Node& n, Prop p);
void setProp(Node& n, Prop p, double v);

using TweenId = std::uint64_t;

struct TweenVars {
  std::vector<std::pair<Prop, double>> to;
  double delay = 0;                 // seconds
  Easing ease = ease::expoOut;
  int repeat = 0;                   // extra cycles; -1 forever
  bool yoyo = false;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  Owner owner;                      // the callbacks die with it (the target's death always ends the tween)
  bool owned = false;               // implied by a named owner; kept for callers that say it
};

// Tweens of display properties on the tween clock (seconds). The target is held weakly: a discarded node
// ends its tweens. A callback that starts new work sees now() at the exact moment it fired, so chains keep
// exact timing (leftover time passes on).
class TweenEngine {
 public:
  double now() const { return now_; }
  TweenId to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars);
  // From the given values to the current ones.
  TweenId from(const std::shared_ptr<Node>& target, double seconds, TweenVars vars);
  TweenId delayedCall(double seconds, std::function<void()> fn, Owner owner = {}, bool owned = false);
  void kill(TweenId id);
  void killTweensOf(const Node* target);
  bool isTweening(const Node* target) const;
  bool active(TweenId id) const;
  std::size_t size() const { return tweens_.size(); }

  void advanceTo(double seconds);

 private:
  struct Track {
    Prop prop;
    double from, to;
  };
  struct Tw {
    TweenId id;
    std::weak_ptr<Node> target;
    const Node* rawTarget;
    bool hasTarget;
    double start, duration;
    TweenVars vars;
    std::vector<Track> tracks;
    bool started = false;
    bool fromMode = false;
    std::vector<std::pair<Prop, double>> fromValues;
    bool dead = false;
  };
  void begin(Tw& t);
  std::vector<std::shared_ptr<Tw>> tweens_;
  double now_ = 0;
  TweenId next_ = 0;
};

// A sequence of tweens, each at an offset (seconds) from the timeline's start; created on play().
class TweenTimeline {
 public:
  explicit TweenTimeline(TweenEngine& engine) : engine_(engine) {}
  ~TweenTimeline() = default;
  // position < 0: right after the end of what was added so far.
  TweenTimeline& to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars, double position = -1);
  TweenTimeline& call(std::function<void()> fn, double position = -1);
  double duration() const { return end_; }
  void play(std::function<void()> onComplete = {}, Owner owner = {}, bool owned = false);
  void kill();

 private:
  struct Item {
    std::shared_ptr<Node> target;
    double seconds;
    TweenVars vars;
    double position;
    std::function<void()> call;
  };
  TweenEngine& engine_;
  std::vector<Item> items_;
  std::vector<TweenId> ids_;
  double end_ = 0;
};

}  // namespace fry
