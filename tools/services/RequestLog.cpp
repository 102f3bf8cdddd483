/*
 * Builds the whole line in a local string first and then writes it in one locked call, so lines
 * logged from several threads do not mix.
 */
#include "tools/services/RequestLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace services {

void logRequest(std::string_view method, std::string_view target, std::string_view note) {
  static std::mutex mutex;
  std::string line = "[services] ";
  auto append = [&](std::string_view text) {
    for (char c : text) {
      // char may be signed; without the cast, bytes from 0x80 up would compare below 0x20 and
      // UTF-8 text would be escaped.
      auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7f) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", u);
        line += buf;
      } else {
        line.push_back(c);
      }
    }
  };
  append(method);
  line.push_back(' ');
  append(target);
  if (!note.empty()) {
    line += "  ";
    append(note);
  }
  line.push_back('\n');
  std::lock_guard lock(mutex);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace services
