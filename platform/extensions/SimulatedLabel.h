#pragma once
#include <string>

#include "runtime/display/Node.h"

namespace fry::ext {

// A one-line, bold, centred label of the simulated adverts; it takes no pointer input.
NodePtr simulatedLabel(const std::string& text, double x, double y, double w, int size, const char* color);

}  // namespace fry::ext
