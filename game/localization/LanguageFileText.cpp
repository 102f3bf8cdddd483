/*
 * Repairs the bytes to valid UTF-8, then drops one leading byte-order mark; later ones stay.
 */
#include "game/localization/LanguageFileText.h"

#include "runtime/base/Utf8.h"

namespace frybloom {

std::string decodeLanguageFile(std::string_view bytes) {
  std::string text = fry::utf8::toValid(bytes);
  if (text.starts_with(fry::utf8::BYTE_ORDER_MARK)) text.erase(0, fry::utf8::BYTE_ORDER_MARK.size());
  return text;
}

}  // namespace frybloom
