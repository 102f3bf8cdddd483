/*
 * Packs UTF-8 text behind a two-byte length and unpacks it again, checking size and encoding in
 * both directions; the file functions wrap this pair around a Folder.
 */
#include "runtime/store/TextRecord.h"

#include "runtime/base/Utf8.h"

namespace fry::store {

std::optional<std::string> encodeTextRecord(std::string_view text, std::string* error) {
  if (text.size() > kMaxTextRecordBytes) {
    if (error)
      *error = "text record too long: " + std::to_string(text.size()) + " bytes, at most " +
               std::to_string(kMaxTextRecordBytes);
    return std::nullopt;
  }
  if (!utf8::isValid(text)) {
    if (error) *error = "text record is not UTF-8";
    return std::nullopt;
  }
  std::string out;
  out.reserve(text.size() + 2);
  // High byte first: a text of 300 bytes starts with 0x01 0x2C.
  out.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
  out.push_back(static_cast<char>(text.size() & 0xFF));
  out.append(text);
  return out;
}

std::optional<std::string> decodeTextRecord(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into a huge
  // count.
  std::size_t count = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[0])) << 8) |
                      static_cast<unsigned char>(bytes[1]);
  if (bytes.size() - 2 < count) return std::nullopt;
  std::string_view text = bytes.substr(2, count);
  if (!utf8::isValid(text)) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> readTextRecord(const Folder& folder, std::string_view relative) {
  // Room for the largest record plus 1 MiB of bytes after it, which decoding ignores.
  FileRead file = folder.read(relative, kMaxTextRecordBytes + 2 + (1u << 20));
  if (file.state == FileState::Missing) return std::string();
  if (!file.ok()) return std::nullopt;
  return decodeTextRecord(file.bytes);
}

Status writeTextRecord(const Folder& folder, std::string_view relative, std::string_view text) {
  std::string error;
  // Encoding comes before any write, so a refused text never reaches the folder.
  auto record = encodeTextRecord(text, &error);
  if (!record) return Status::failure(error + " (" + std::string(relative) + " not written)");
  return folder.write(relative, *record);
}

}  // namespace fry::store
