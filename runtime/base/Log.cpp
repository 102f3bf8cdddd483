/*
 * Passes log lines to one replaceable sink, stderr at first, under one mutex.
 */
#include "runtime/base/Log.h"

#include <cstdio>
#include <mutex>

namespace fry {
namespace {
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
LogSink& sink() {
  static LogSink s = [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  };
  return s;
}
}  // namespace

void debugLog(std::string_view line) {
  // Held while the sink runs, so a sink must not call debugLog itself.
  std::lock_guard lock(logMutex());
  if (sink()) sink()(line);
}

LogSink setLogSink(LogSink s) {
  std::lock_guard lock(logMutex());
  std::swap(sink(), s);
  return s;
}

}  // namespace fry
