#pragma once
#include <string>

#include "runtime/display/Clip.h"

namespace frybloom {

// The loading screen of the level change: covers the screen for TIMES ms, then moves the root to the
// requested label. Hidden from construction until show().
class LevelLoading : public fry::Clip {
 public:
  static constexpr int TIMES = 4000;

  void onBuilt() override;
  void show(const std::string& label);
  bool waiting() const { return check_.active(); }

  double stamp = 0;
  std::string labelname;

 private:
  void checkTime();
  fry::Handle check_;
};

}  // namespace frybloom
