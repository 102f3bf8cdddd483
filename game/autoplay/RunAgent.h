#pragma once
#include <string>
#include <vector>

namespace fry::autoplay {

// Something that plays a headless run: it touches the screen before each frame and looks after it.
class RunAgent {
 public:
  virtual ~RunAgent() = default;
  // Queues this frame's input.
  virtual void beforeFrame() = 0;
  // Looks at what the frame showed (after it was rendered).
  virtual void afterFrame() = 0;
  virtual bool finished() const = 0;
  // 0 when it did what it set out to do; 3 when the game stopped moving on.
  virtual int exitCode() const = 0;
  // The status when the run's time ran out first.
  virtual int exitCodeAtTimeLimit() const { return 0; }
  // What happened, one line or a few.
  virtual std::string summary() const = 0;
  // Work left for the end of the run (the storyboard's contact sheet); false with `error` set on failure.
  virtual bool wrapUp(std::string& /*error*/) { return true; }
  // The run is to stop (its last scene reached) but this player still wants to look at a few more frames
  // of it, without touching anything: the storyboard's picture of a scene that is still fading in.
  virtual bool wantsToLookOn() const { return false; }
  // Files the run wrote.
  virtual std::vector<std::string> files() const { return {}; }
};

}  // namespace fry::autoplay
