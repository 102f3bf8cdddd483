#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/Geometry.h"

namespace fry {
class Runtime;
}

namespace fry::autoplay {

// The bot's one finger: gestures become raw pointer input spread over frames, queued on the stage's pointer
// router one frame at a time, so the game runs between the touches as it would under a real hand.
class Finger {
 public:
  explicit Finger(Runtime& runtime) : rt_(runtime) {}

  // Press and release at one point within one frame, after gliding there.
  void tap(Point p);
  // Glide there and press, and keep the finger down (what is picked up then follows it).
  void press(Point p);
  // Glide there with the finger as it is, and lift it.
  void releaseAt(Point p, int frames);
  // Press, hold `holdFrames`, release, without moving.
  void hold(Point p, int holdFrames);
  // Glide over without touching (the carried clip follows the pointer).
  void glide(Point to, int frames);
  // Press at `from`, move in `frames` steps to `to`, release there.
  void drag(Point from, Point to, int frames);
  // Press at the first point, move through the others (one a frame), release at the last.
  void stroke(const std::vector<Point>& path);
  // Back and forth over `around` with `moves` pointer moves, `perFrame` of them each frame, finger up.
  void rub(Point around, double reach, int moves, int perFrame);
  // Nothing for `frames` frames.
  void pause(int frames);
  void key(int code);
  void deactivate();
  void activate();

  bool busy() const { return !frames_.empty(); }
  void cancel();
  // Queues the next frame's input on the pointer router; call once before every frame.
  void feed();
  // Where the game last saw the pointer.
  Point position() const { return fedPos_; }
  bool down() const { return fedDown_; }
  // Where the last press went down, if any did.
  std::optional<Point> lastPress() const { return lastPress_; }

 private:
  enum class Kind { Down, Move, Up, Key, Deactivate, Activate };
  struct Input {
    Kind kind;
    Point p;
    int code = 0;
  };
  using Frame = std::vector<Input>;
  Frame& next();
  void glideFrames(Point to, int frames);
  Runtime& rt_;
  std::deque<Frame> frames_;
  Point pos_{640, 384};    // where the queued input leaves the pointer
  Point fedPos_{640, 384};
  bool fedDown_ = false;
  std::optional<Point> lastPress_;
};

}  // namespace fry::autoplay
