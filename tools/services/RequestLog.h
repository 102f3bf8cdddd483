#pragma once
#include <string_view>

namespace services {

// One line on stderr; control characters of the request are escaped so a request cannot
// forge log lines.
void logRequest(std::string_view method, std::string_view target, std::string_view note);

}  // namespace services
