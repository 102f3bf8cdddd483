#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "runtime/display/Node.h"

namespace frybloom::kit {

// A part named in a row: by its editor name or dotted path, or a node the scene already holds.
class PartRef {
 public:
  PartRef(const char* path) : path_(path) {}          // NOLINT: rows name parts by their editor names
  PartRef(std::string path) : path_(std::move(path)) {}  // NOLINT
  PartRef(fry::Node& node) : node_(&node) {}           // NOLINT: and bound parts convert to their nodes
  fry::Node* node() const { return node_; }
  const std::string& path() const { return path_; }

 private:
  fry::Node* node_ = nullptr;
  std::string path_;
};

// One part of an entrance: placed at its start when the entrance begins, then slid to its end after
// `delay` seconds. y and scale move only when given.
struct Entrance {
  const char* part;
  double fromX, toX;
  double delay = 0;
  std::optional<double> fromY = {}, toY = {};
  std::optional<double> fromScale = {}, toScale = {};
};

// What a clip shows when its scene is set up: the frame it stops on (or kStopHere, kAsIs) and whether
// it is hidden. Parts that are not clips take kAsIs.
inline constexpr int kStopHere = 0;  // stops on the frame it has
inline constexpr int kAsIs = -1;     // the timeline is left alone
inline constexpr bool kHidden = true;
struct ClipReset {
  const char* part;
  int frame = kAsIs;
  bool hidden = false;
};

// A sound that plays for a while: started, and stopped on its channel `ms` later.
struct TimedSound {
  const char* channel;
  const char* sound;
  int repeat;
  double ms;
};

using Next = std::function<void()>;

// Plays rows one after another: `play(row, next)` starts a row and calls `next` once it is over; `done`
// runs after the last row. The rows must outlive the run (tables of the scene's file).
template <class Row>
void playRows(std::span<const Row> rows, std::function<void(const Row&, Next)> play, std::function<void()> done) {
  struct Run {
    std::span<const Row> rows;
    std::function<void(const Row&, Next)> play;
    std::function<void()> done;
    std::size_t at = 0;
    void step(const std::shared_ptr<Run>& self) {
      if (at == rows.size()) {
        if (done) done();
        return;
      }
      const Row& row = rows[at++];
      play(row, [self] { self->step(self); });
    }
  };
  auto run = std::make_shared<Run>(Run{rows, std::move(play), std::move(done)});
  run->step(run);
}

}  // namespace frybloom::kit
