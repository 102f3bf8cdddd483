/*
 * Puts the shared prefix on diagnostics for the debug log, and cuts outside text down to a
 * one-line excerpt.
 */
#include "game/privacy/ScriptLog.h"

#include "runtime/base/Log.h"

namespace frybloom {

void logCtrlEU(std::string_view message) {
  std::string line(CTRL_EU_LOG_PREFIX);
  line += message;
  fry::debugLog(line);
}

std::string logExcerpt(std::string_view text, std::size_t max) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < max; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Line breaks turn into '?' too, while tabs stay. The limit counts bytes and excludes the
    // dots: 200 bytes at the default give 160 plus "...".
    out += (c < 0x20 && c != '\t') || c == 0x7F ? '?' : static_cast<char>(c);
  }
  if (text.size() > max) out += "...";
  return out;
}

}  // namespace frybloom
