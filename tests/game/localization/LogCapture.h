#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Log.h"

namespace frybloom::testing {

// Collects debug-log lines while alive and puts the previous sink back after.
class LogCapture {
 public:
  LogCapture() : _previous(fry::setLogSink([this](std::string_view line) { lines.emplace_back(line); })) {}
  ~LogCapture() { fry::setLogSink(std::move(_previous)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;

 private:
  fry::LogSink _previous;
};

}  // namespace frybloom::testing
