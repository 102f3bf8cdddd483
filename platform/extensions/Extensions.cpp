/*
 * Keeps the run's one Extensions; a reset overwrites it in place.
 */
#include "platform/extensions/Extensions.h"

namespace fry::ext {

Extensions& extensions() {
  static Extensions e;
  return e;
}

void resetExtensions() { extensions() = Extensions{}; }

}  // namespace fry::ext
