#pragma once
#include <memory>

#include "runtime/display/Clip.h"

namespace frybloom {

// The privacy bar along the bottom of the screen (the editor clip McPrivacyBottomBar).
class PrivacyBottomBar : public fry::Clip {
 public:
  static std::shared_ptr<PrivacyBottomBar> create();
};

}  // namespace frybloom
