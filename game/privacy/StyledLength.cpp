/*
 * Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
 * adds one.
 */
#include "game/privacy/StyledLength.h"

namespace frybloom {

std::size_t styledLength(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace frybloom
