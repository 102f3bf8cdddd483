#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/store/Folder.h"
#include "runtime/store/Status.h"

namespace fry::store {

// Text record: unsigned 16-bit big-endian byte count, then that many bytes of UTF-8.
inline constexpr std::size_t kMaxTextRecordBytes = 65535;

// nullopt (and a reason in *error) for a text over 65535 bytes or not UTF-8.
std::optional<std::string> encodeTextRecord(std::string_view text, std::string* error = nullptr);
// nullopt for a record that is short, cut off or not UTF-8. Bytes after the record are ignored.
std::optional<std::string> decodeTextRecord(std::string_view bytes);

// A missing file reads as an empty text; a file that cannot be read, or holds no valid
// record, reads as nullopt.
std::optional<std::string> readTextRecord(const Folder& folder, std::string_view relative);
// Refuses a text that does not fit, leaving the file as it was.
Status writeTextRecord(const Folder& folder, std::string_view relative, std::string_view text);

}  // namespace fry::store
