#pragma once
#include <string_view>

#include "runtime/base/Log.h"

namespace frybloom {

// Dictionary diagnostics go to the debug log only; the game never stops for them.
inline void localizationLog(std::string_view line) { fry::debugLog(line); }

}  // namespace frybloom
