#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 for the whole program: texts are counted and cut by characters, never through the middle of one.
// "Valid" is strict: no overlong forms, no surrogates, nothing past U+10FFFF.
namespace fry::utf8 {

inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
inline constexpr char32_t REPLACEMENT = U'\uFFFD';

bool isValid(std::string_view bytes);
// A valid copy: each byte that starts no valid sequence becomes U+FFFD.
std::string toValid(std::string_view bytes);

// Characters of valid text; on other bytes, every byte that is not a continuation byte counts as one.
std::size_t length(std::string_view text);
// Byte offset where the last character begins (0 when empty).
std::size_t lastCharStart(std::string_view text);
// The longest prefix of at most maxBytes bytes that does not end inside a character.
std::string_view cut(std::string_view text, std::size_t maxBytes);

// Code points, and back; bad bytes decode as U+FFFD, surrogates and values past U+10FFFF encode as it.
std::u32string decode(std::string_view text);
void append(std::string& out, char32_t codePoint);
std::string encode(std::u32string_view codePoints);

}  // namespace fry::utf8
