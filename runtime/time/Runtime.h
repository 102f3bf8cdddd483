#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/events/Application.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/clock/MainQueue.h"
#include "runtime/clock/Scheduler.h"

namespace fry {

class Stage;
class TweenEngine;
class Renderer;

// One clock, one stage, one set of schedulers: everything that advances in time hangs off this.
// A platform driver (window or headless) owns it and calls frame().
class Runtime {
 public:
  explicit Runtime(double frameRate = 30);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool hasCurrent();

  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps) { frameRate_ = fps; }
  double frameMs() const { return 1000.0 / frameRate_; }
  // Milliseconds since start on the app clock.
  double now() const { return scheduler_.now(); }
  std::uint64_t frameCount() const { return frames_; }

  Stage& stage() { return *stage_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenEngine& tweens() { return *tweens_; }
  MainQueue& mainQueue() { return queue_; }
  Application& app() { return app_; }
  Renderer& renderer() { return *renderer_; }

  // One frame: queue, input, timers, tweens, enter-frame, clip timelines, render. `dtMs` is how far the
  // clock moves (one frame period on the manual clock).
  void frame(double dtMs);
  void frame() { frame(frameMs()); }
  // Logic only, no render (tests that do not look at pixels).
  void tick(double dtMs);
  void render();

  // What happens to an exception that escapes a callback of the frame (a listener, timer, tween or frame
  // script). With a handler set, it is logged with the frame's step, handed to the handler, and the frame
  // goes on with its next step: the game shows its fallback instead of ending. Without one it propagates
  // to the platform driver, as in tests.
  using UncaughtHandler = std::function<void(const std::string& what)>;
  void setUncaughtHandler(UncaughtHandler h) { uncaught_ = std::move(h); }

  // Input hooks run at step 2 of the frame; the platform queues events through the stage.
 private:
  template <class Step>
  bool guarded(const char* step, Step&& run);
  double frameRate_;
  std::uint64_t frames_ = 0;
  Scheduler scheduler_;
  MainQueue queue_;
  Application app_;
  std::unique_ptr<TweenEngine> tweens_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<Renderer> renderer_;
  Runtime* previous_ = nullptr;
  UncaughtHandler uncaught_;
};

}  // namespace fry
