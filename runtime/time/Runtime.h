#pragma once
#include <functional>
#include <memory>

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/MainQueue.h"
#include "runtime/time/Scheduler.h"

namespace fry {

class Stage;
class TweenEngine;
class Renderer;

// The application: activate, deactivate, exiting; `exit()` asks the platform to end the run.
class Application : public EventDispatcher {
 public:
  void exit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }
  bool active() const { return active_; }
  void setActive(bool a);

 private:
  bool exitRequested_ = false;
  bool active_ = true;
};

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

  // Input hooks run at step 2 of the frame; the platform queues events through the stage.
 private:
  double frameRate_;
  std::uint64_t frames_ = 0;
  Scheduler scheduler_;
  MainQueue queue_;
  Application app_;
  std::unique_ptr<TweenEngine> tweens_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<Renderer> renderer_;
  Runtime* previous_ = nullptr;
};

}  // namespace fry
