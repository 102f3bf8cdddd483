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

// What a tween does; a tween is one expression: tweens.to(n, 0.5, {.to = {{Prop::X, 10}}, .onComplete = f}, owner).
struct TweenVars {
  std::vector<std::pair<Prop, double>> to;
  double delay = 0;                 // seconds
  Easing ease = ease::expoOut;
  int repeat = 0;                   // extra cycles; -1 forever
  bool yoyo = false;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

// Tweens of display properties on the tween clock (seconds). The target is held weakly: a discarded node
// ends its tweens. Each tween and delayed call runs until its handle is dropped, or for as long as `owner`
// lives (a tween that only moves its target may name the target). A callback that starts new work sees
// now() at the exact moment it fired, so chains keep exact timing (leftover time passes on).
class TweenEngine {
 public:
  double now() const { return now_; }
  Handle to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars);
  void to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars, const Owner& owner);
  // From the given values to the current ones.
  Handle from(const std::shared_ptr<Node>& target, double seconds, TweenVars vars);
  void from(const std::shared_ptr<Node>& target, double seconds, TweenVars vars, const Owner& owner);
  Handle delayedCall(double seconds, std::function<void()> fn);
  void delayedCall(double seconds, std::function<void()> fn, const Owner& owner);
  void killTweensOf(const Node* target);
  bool isTweening(const Node* target) const;
  std::size_t size() const { return tweens_.size(); }

  void advanceTo(double seconds);

 private:
  struct Track {
    Prop prop;
    double from, to;
  };
  friend class TweenTimeline;
  struct Tw {
    std::shared_ptr<Cancellable> gate;  // shared by the tweens of one timeline
    Owner owner;
    bool owned = false;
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
  void add(const std::shared_ptr<Node>& target, double seconds, TweenVars vars, std::shared_ptr<Cancellable> gate,
           const Owner& owner, bool owned);
  static void jumpToFrom(const std::shared_ptr<Node>& target, TweenVars& vars);
  void begin(Tw& t);
  std::vector<std::shared_ptr<Tw>> tweens_;
  double now_ = 0;
};

// A sequence of tweens, each at an offset (seconds) from the timeline's start; created on play(), which
// (like a single tween) runs until its handle is dropped or for as long as `owner` lives. The timeline
// object itself is only the recipe: it may go once played.
class TweenTimeline {
 public:
  explicit TweenTimeline(TweenEngine& engine) : engine_(engine) {}
  ~TweenTimeline() = default;
  // position < 0: right after the end of what was added so far.
  TweenTimeline& to(const std::shared_ptr<Node>& target, double seconds, TweenVars vars, double position = -1);
  TweenTimeline& call(std::function<void()> fn, double position = -1);
  double duration() const { return end_; }
  Handle play(std::function<void()> onComplete = {});
  void play(std::function<void()> onComplete, const Owner& owner);

 private:
  struct Item {
    std::shared_ptr<Node> target;
    double seconds;
    TweenVars vars;
    double position;
    std::function<void()> call;
  };
  std::shared_ptr<Cancellable> start(std::function<void()> onComplete, const Owner& owner, bool owned);
  TweenEngine& engine_;
  std::vector<Item> items_;
  double end_ = 0;
};

}  // namespace fry
