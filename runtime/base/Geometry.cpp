/*
 * Reads a six-digit hex colour with an optional prefix; rgb is written only on success, so a
 * caller's default survives bad text.
 */
#include "runtime/base/Geometry.h"

#include <cctype>
#include <cstring>

namespace fry {

bool parseHexColor(const char* text, unsigned& rgb) {
  if (!text) return false;
  if (*text == '#') ++text;
  else if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
  if (std::strlen(text) != 6) return false;
  unsigned v = 0;
  for (int i = 0; i < 6; ++i) {
    char ch = text[i];
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    // Each digit shifts the earlier ones up by four bits: "FF" gives 15 * 16 + 15 = 255.
    v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : (std::tolower(ch) - 'a' + 10));
  }
  rgb = v;
  return true;
}

}  // namespace fry
