#include "runtime/store/TextRecord.h"

namespace fry::store {

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t len;
    unsigned cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr unsigned kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::optional<std::string> encodeTextRecord(std::string_view text, std::string* error) {
  if (text.size() > kMaxTextRecordBytes) {
    if (error)
      *error = "text record too long: " + std::to_string(text.size()) + " bytes, at most " +
               std::to_string(kMaxTextRecordBytes);
    return std::nullopt;
  }
  if (!isValidUtf8(text)) {
    if (error) *error = "text record is not UTF-8";
    return std::nullopt;
  }
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
  out.push_back(static_cast<char>(text.size() & 0xFF));
  out.append(text);
  return out;
}

std::optional<std::string> decodeTextRecord(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  std::size_t count = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[0])) << 8) |
                      static_cast<unsigned char>(bytes[1]);
  if (bytes.size() - 2 < count) return std::nullopt;
  std::string_view text = bytes.substr(2, count);
  if (!isValidUtf8(text)) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> readTextRecord(const Folder& folder, std::string_view relative) {
  FileRead file = folder.read(relative, kMaxTextRecordBytes + 2 + (1u << 20));
  if (file.state == FileState::Missing) return std::string();
  if (!file.ok()) return std::nullopt;
  return decodeTextRecord(file.bytes);
}

Status writeTextRecord(const Folder& folder, std::string_view relative, std::string_view text) {
  std::string error;
  auto record = encodeTextRecord(text, &error);
  if (!record) return Status::failure(error + " (" + std::string(relative) + " not written)");
  return folder.write(relative, *record);
}

}  // namespace fry::store
