/*
 * Turns gestures into a queue of frames, each holding the events for one game frame, and sends one
 * of them per feed(). The gesture methods only append to frames_, so nothing reaches the stage
 * before feed() takes the front frame off. Two positions are kept apart: pos_ is where the pointer
 * will be once the queue has run, so gestures queued back to back join up, while fedPos_ and
 * fedDown_ follow what was really sent.
 */
#include "game/autoplay/Finger.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"
#include "runtime/display/PointerRouter.h"
#include "runtime/time/Runtime.h"

namespace fry::autoplay {

Finger::Frame& Finger::next() {
  frames_.emplace_back();
  return frames_.back();
}

// Spreads a straight way over the frames with one Move in each; the start itself is not sent
// again. From x 0 to 100 in 4 frames gives 25, 50, 75 and 100.
void Finger::glideFrames(Point to, int frames) {
  Point from = pos_;
  frames = std::max(1, frames);
  for (int i = 1; i <= frames; ++i) {
    double t = double(i) / frames;
    next().push_back({Kind::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
  }
  pos_ = to;
}

void Finger::tap(Point p) {
  double far = std::hypot(p.x - pos_.x, p.y - pos_.y);
  // One frame for every full 60 units of way, held between 1 and 8: 300 away takes 5 frames, 480
  // or more takes 8.
  glideFrames(p, std::clamp(int(far / 60), 1, 8));
  next() = {{Kind::Down, p}, {Kind::Up, p}};
}

void Finger::hold(Point p, int holdFrames) {
  glideFrames(p, 2);
  next().push_back({Kind::Down, p});
  // An empty frame sends nothing but still uses up one feed(), which is how time passes with the
  // finger down.
  for (int i = 0; i < holdFrames; ++i) next();
  next().push_back({Kind::Up, p});
}

void Finger::glide(Point to, int frames) { glideFrames(to, frames); }

void Finger::press(Point p) {
  glideFrames(p, 2);
  next().push_back({Kind::Down, p});
  next();
}

void Finger::releaseAt(Point p, int frames) {
  glideFrames(p, frames);
  next().push_back({Kind::Up, p});
}

void Finger::drag(Point from, Point to, int frames) {
  glideFrames(from, 2);
  next().push_back({Kind::Down, from});
  glideFrames(to, frames);
  next().push_back({Kind::Up, to});
}

void Finger::stroke(const std::vector<Point>& path) {
  if (path.empty()) return;
  glideFrames(path.front(), 2);
  next().push_back({Kind::Down, path.front()});
  for (std::size_t i = 1; i < path.size(); ++i) next().push_back({Kind::Move, path[i]});
  // The moves above bypass glideFrames(), so pos_ must be set by hand.
  pos_ = path.back();
  next().push_back({Kind::Up, pos_});
}

void Finger::rub(Point around, double reach, int moves, int perFrame) {
  glideFrames(around, 3);
  // With a step of 0 the loop below would never end. 20 moves at 3 a frame fill 7 frames, the last
  // holding 2.
  perFrame = std::max(1, perFrame);
  for (int i = 0; i < moves; i += perFrame) {
    Frame& f = next();
    for (int k = 0; k < perFrame && i + k < moves; ++k) {
      int m = i + k;
      // A scrubbing zig-zag: wide left-right strokes drifting up and down.
      double dx = (m % 2 ? reach : -reach) * (0.6 + 0.4 * std::sin(m * 0.7));
      double dy = reach * 0.35 * std::sin(m * 0.3);
      f.push_back({Kind::Move, {around.x + dx, around.y + dy}});
    }
  }
  next().push_back({Kind::Move, around});
  pos_ = around;
}

void Finger::pause(int frames) {
  for (int i = 0; i < frames; ++i) next();
}

void Finger::key(int code) { next().push_back({Kind::Key, {}, code}); }
void Finger::deactivate() { next().push_back({Kind::Deactivate, {}}); }
void Finger::activate() { next().push_back({Kind::Activate, {}}); }

void Finger::cancel() {
  frames_.clear();
  // The dropped moves never reached the game, so the next glide has to start from the last point
  // sent.
  pos_ = fedPos_;
  if (fedDown_) {
    // Never leave the game with a finger stuck down.
    next().push_back({Kind::Up, fedPos_});
  }
  fedDown_ = false;
}

void Finger::feed() {
  if (frames_.empty()) return;
  Frame f = std::move(frames_.front());
  frames_.pop_front();
  for (const Input& in : f) {
    switch (in.kind) {
      case Kind::Down: rt_.stage().pointer().pointerDown(in.p.x, in.p.y), fedDown_ = true, fedPos_ = in.p, lastPress_ = in.p; break;
      case Kind::Move: rt_.stage().pointer().pointerMove(in.p.x, in.p.y), fedPos_ = in.p; break;
      case Kind::Up: rt_.stage().pointer().pointerUp(in.p.x, in.p.y), fedDown_ = false, fedPos_ = in.p; break;
      case Kind::Key: rt_.stage().pointer().keyDown(in.code), rt_.stage().pointer().keyUp(in.code); break;
      case Kind::Deactivate: rt_.stage().pointer().queue({PointerRouter::Kind::Deactivate}); break;
      case Kind::Activate: rt_.stage().pointer().queue({PointerRouter::Kind::Activate}); break;
    }
  }
}

}  // namespace fry::autoplay
