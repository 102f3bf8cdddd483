#include "platform/extensions/DesktopAppRater.h"

#include "runtime/base/Log.h"

namespace fry::ext {

void DesktopAppRater::showRatingDialog() {
  ++shown_;
  // Counters restart after a prompt, as rating services do, so the next one waits its turn.
  launches_ = events_ = 0;
  debugLog("[AppRater] rating dialog: " + texts_.title + " / " + texts_.message);
  if (outcome_) outcome_(Outcome::Displayed);
}

}  // namespace fry::ext
