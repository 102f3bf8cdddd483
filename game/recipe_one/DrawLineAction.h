#pragma once
#include "runtime/display/Clip.h"

namespace frybloom {

// A stirring area: its artwork shows the stroke to make. Once armed by start(), a press on the area and
// the next release anywhere make one stroke, reported by a bubbling "DrawComplete"; then the area is deaf
// until start() is called again.
class DrawLineAction : public fry::Clip {
 public:
  static constexpr const char* DRAW_COMPLETE = "DrawComplete";
  static constexpr double HIT_MARGIN = 4;

  void onBuilt() override;
  void start();
  bool armed() const { return pressListener_.active(); }
  bool stroking() const { return releaseListener_.active(); }

 private:
  void addHitArea();
  void pressed();
  void released();

  bool hitAreaDrawn_ = false;
  fry::Handle pressListener_;
  fry::Handle releaseListener_;
};

}  // namespace frybloom
