#pragma once
#include <functional>
#include <map>
#include <string>

#include "runtime/display/Symbol.h"
#include "runtime/display/Shape.h"

namespace fry {

class SymbolFactory;

// A timeline clip: frames counted from 1, labels, frame scripts, children that come and go with frames.
class Clip : public Sprite {
 public:
  Clip();
  ~Clip() override;

  int currentFrame() const { return frame_; }
  int totalFrames() const { return symbol_ ? symbol_->frames : frames_; }
  // The label of the current frame, or of the nearest labelled frame before it ("" when none).
  std::string currentLabel() const;
  std::string currentFrameLabel() const;
  bool hasLabel(const std::string& label) const;
  // Frame of a label; an unknown label is an AssetError that names it.
  int frameOfLabel(const std::string& label) const;
  bool isPlaying() const { return playing_; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label) { gotoAndStop(frameOfLabel(label)); }
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label) { gotoAndPlay(frameOfLabel(label)); }
  void nextFrame();
  void prevFrame();

  // Code that runs whenever the timeline arrives on the frame (after the frame's library actions).
  void addFrameScript(int frame, std::function<void()> fn);
  void addFrameScript(const std::string& label, std::function<void()> fn) {
    addFrameScript(frameOfLabel(label), std::move(fn));
  }

  const SymbolDef* symbol() const { return symbol_; }
  const std::string& symbolName() const;
  // A clip made in code, without library data.
  void setTotalFrames(int n) { frames_ = std::max(1, n); }

  void advanceTimeline() override;

  // Library hooks: fill from data, then onBuilt() (children exist), then start() runs frame 1. The
  // factory (the library that holds `def`) makes the items of later keyframes and plays the sounds.
  void buildFrom(const SymbolDef& def, SymbolFactory& factory);
  virtual void onBuilt() {}
  void start();

 protected:
  // Called on each arrival on a frame, before scripts; subclasses rarely need it.
  virtual void onFrame(int /*frame*/) {}

 private:
  void enterFrame(int frame, bool runScripts);
  void applyFrame(int frame);
  void runScripts(int frame);
  struct Placed {
    NodePtr node;
    const KeyframeDef* key;
    std::string source;
  };
  const SymbolDef* symbol_ = nullptr;
  SymbolFactory* factory_ = nullptr;
  int frames_ = 1;
  int frame_ = 1;
  bool playing_ = true;
  std::uint64_t epoch_ = 0;  // bumps on every frame change: a script that jumps ends the frame's pass
  std::map<std::pair<std::size_t, std::string>, Placed> placed_;
  std::multimap<int, std::function<void()>> scripts_;
};

}  // namespace fry
