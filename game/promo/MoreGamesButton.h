#pragma once
#include "runtime/display/Clip.h"

namespace frybloom {

// The more-games button of the start page: a button from its first frame whose click goes to the
// root's link handler (which opens the more-games screen).
class Symbol1_444 : public fry::Clip {
 public:
  void onBuilt() override;
};

}  // namespace frybloom
