// Text records (the privacy files and the cross-promotion caches) as a damaged or planted file
// could hold them: a record reads as whole UTF-8 text or not at all, and what reads writes back
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/base/Utf8.h"
#include "runtime/store/TextRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto text = fry::store::decodeTextRecord(bytes)) {
    if (!fry::utf8::isValid(*text) || text->size() > fry::store::kMaxTextRecordBytes) __builtin_trap();
    auto encoded = fry::store::encodeTextRecord(*text);
    if (!encoded || bytes.substr(0, encoded->size()) != *encoded) __builtin_trap();
  }
  // The same bytes as a text to write: refused, or read back as they were.
  if (auto encoded = fry::store::encodeTextRecord(bytes)) {
    auto back = fry::store::decodeTextRecord(*encoded);
    if (!back || *back != bytes) __builtin_trap();
  }
  return 0;
}
