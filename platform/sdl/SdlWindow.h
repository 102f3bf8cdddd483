#pragma once
#include <functional>
#include <memory>
#include <string>

namespace fry {

class Runtime;

// The desktop window: shows the stage scaled to the window (exact fit, top-left), turns mouse, touch,
// keys and focus into runtime input, and paces frames at the stage's frame rate.
class SdlWindow {
 public:
  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window; false with `error()` set when there is no display.
  bool open(const std::string& title, int width, int height);
  const std::string& error() const { return error_; }

  // Runs frames until the window closes, the app asks to exit, or `stop` says so (checked every frame).
  void run(Runtime& runtime, const std::function<bool()>& stop = {});

  // Told the window's size in pixels when it opens and whenever it changes.
  std::function<void(int width, int height)> onResize;
  // Called when a frame is done early, for work that may wait (false: nothing left to do).
  std::function<bool()> onIdle;
  // Wall time of the last frame's own work (logic, render and upload), in ms.
  double lastFrameWorkMs() const { return lastFrameWorkMs_; }

 private:
  void present(Runtime& rt, bool whole);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
  double lastFrameWorkMs_ = 0;
};

}  // namespace fry
