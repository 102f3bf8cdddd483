#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace frybloom {

// Language files are counted and cut by characters, not bytes, so a texts's
// last letter never loses half of its bytes.

// Valid UTF-8 copy of the bytes: each byte that starts no valid sequence
// becomes U+FFFD.
std::string toValidUtf8(std::string_view bytes);

// Number of characters of valid UTF-8 text.
std::size_t utf8Length(std::string_view text);

// Byte offset where the last character of valid UTF-8 text begins (0 when empty).
std::size_t utf8LastCharStart(std::string_view text);

// Code points of valid UTF-8 text, and back.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);

// The bytes EF BB BF at the start of a file.
inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Decoded language file: valid UTF-8 without its leading byte-order mark.
std::string decodeLanguageFile(std::string_view bytes);

}  // namespace frybloom
