#pragma once
#include <vector>

#include "runtime/display/Node.h"
#include "runtime/display/PointerRouter.h"

namespace fry {
class Application;
class Scheduler;
}  // namespace fry

namespace fry {

// The top of the display tree: a fixed logical size, the pointer router, the region that needs redraw.
class Stage : public Node {
 public:
  Stage(double width = 1280, double height = 768);

  double stageWidth() const { return width_; }
  double stageHeight() const { return height_; }
  PointerRouter& pointer() { return pointer_; }
  // The clock and the application of the runtime that shows this stage (null on a bare stage): nodes
  // reach their timers and the router the application's activation through here.
  void attach(Scheduler& scheduler, Application& app) { scheduler_ = &scheduler, app_ = &app; }
  Scheduler* scheduler() const { return scheduler_; }
  Application* application() const { return app_; }

  unsigned backgroundColor() const { return background_; }
  void setBackgroundColor(unsigned rgb) { background_ = rgb, fullRedraw_ = true, noteChange(); }

  // Render bookkeeping.
  void noteChange() { changed_ = true; }
  bool changed() const { return changed_; }
  void clearChanged() { changed_ = false, fullRedraw_ = false; }
  void requestFullRedraw() { fullRedraw_ = true, changed_ = true; }
  bool fullRedraw() const { return fullRedraw_; }
  void addDirty(const Rect& r);
  void discardDrawn(Node& n);
  std::vector<Rect> takeDirty();

  // Scale modes of the window; the stage always keeps its logical size.
  enum class ScaleMode { ExactFit, ShowAll, NoScale };
  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode m) { scaleMode_ = m; }
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool f) { fullScreen_ = f; }

 private:
  double width_, height_;
  PointerRouter pointer_;
  Scheduler* scheduler_ = nullptr;
  Application* app_ = nullptr;
  unsigned background_ = 0xFFFFFF;
  bool changed_ = true;
  bool fullRedraw_ = true;
  std::vector<Rect> dirty_;
  ScaleMode scaleMode_ = ScaleMode::ExactFit;
  bool fullScreen_ = false;
};

}  // namespace fry
