#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace fry {

// Debug log: one line per call. Tests swap the sink to read what was logged.
using LogSink = std::function<void(std::string_view)>;
void debugLog(std::string_view line);
LogSink setLogSink(LogSink sink);

}  // namespace fry
