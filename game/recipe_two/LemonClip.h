#pragma once
#include "runtime/display/Clip.h"

namespace frybloom {

// The lemon of "game4": as it is squeezed, the juice pools `ning1` and `ning2` beside it in the pot spread.
class ning_355 : public fry::Clip {
 public:
  static constexpr int JUICE_FRAME = 7;
  void onBuilt() override;
};

}  // namespace frybloom
