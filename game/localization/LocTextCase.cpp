/*
 * Changes the case of UTF-8 text by decoding it to characters, mapping them and encoding the
 * result again. The option string picks the rule, and an option that matches none, caseNo
 * included, gives the text back unchanged. The promo rules replace only the two first-letter
 * options and leave the others to the game rules.
 */
#include "game/localization/LocTextCase.h"

#include <algorithm>
#include <span>

#include "game/localization/UnicodeCaseTables.h"
#include "runtime/base/Utf8.h"

namespace frybloom {
namespace {

// Binary search, so the table must be sorted by `from`. A character without an entry comes back
// unchanged, which lets uncased characters pass through.
char32_t lookup(std::span<const CaseMapping> table, char32_t c) {
  const auto found = std::lower_bound(table.begin(), table.end(), c,
                                      [](const CaseMapping& m, char32_t value) { return m.from < value; });
  return found != table.end() && found->from == c ? found->to : c;
}

char32_t toLowerChar(char32_t c) { return lookup(lowerCaseMappings(), c); }

bool isWhiteSpace(char32_t c) {
  switch (c) {
    case U' ': case U'\t': case U'\n': case U'\v': case U'\f': case U'\r':
    case U'\u00A0': case U'\u1680': case U'\u2028': case U'\u2029': case U'\u202F':
    case U'\u205F': case U'\u3000': case U'\uFEFF':
      return true;
    default:
      return c >= U'\u2000' && c <= U'\u200A';
  }
}

std::string raiseAsciiWordInitials(std::string_view text, bool all) {
  std::u32string chars = fry::utf8::decode(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Judged by the character before: in "1st place" the s is no word start, so caseUpFirst passes
    // on to the p and gives "1st Place".
    const bool wordStart = i == 0 || isWhiteSpace(chars[i - 1]);
    if (wordStart && chars[i] >= U'a' && chars[i] <= U'z') {
      chars[i] = chars[i] - U'a' + U'A';
      if (!all) break;
    }
  }
  return fry::utf8::encode(chars);
}

std::string raiseAfterSpaces(std::string_view text, bool all) {
  // The added space makes the first character a word start like the others; it is cut off again at
  // the end.
  std::u32string chars = U" " + fry::utf8::decode(text);
  for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
    // A run of spaces counts as one. The search ends at the first word even if its first character
    // has no capital, so caseUpFirst leaves "1st place" as it is.
    if (chars[i] == U' ' && chars[i + 1] != U' ') {
      chars[i + 1] = toUpperChar(chars[i + 1]);
      if (!all) break;
    }
  }
  return fry::utf8::encode(std::u32string_view{chars}.substr(1));
}

}  // namespace

char32_t toUpperChar(char32_t c) { return lookup(upperCaseMappings(), c); }

std::string toUpperText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : fry::utf8::decode(text)) {
    if (c == U'\u00DF') {
      out += "SS";  // German sharp s has no single capital in common use
    } else {
      fry::utf8::append(out, toUpperChar(c));
    }
  }
  return out;
}

std::string toLowerText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : fry::utf8::decode(text)) fry::utf8::append(out, toLowerChar(c));
  return out;
}

std::string applyGameTextCase(std::string_view text, std::string_view option) {
  if (option == LocTextCase::CASE_UP) return toUpperText(text);
  if (option == LocTextCase::CASE_LOW) return toLowerText(text);
  if (option == LocTextCase::CASE_UP_FIRST) return raiseAsciiWordInitials(text, false);
  if (option == LocTextCase::CASE_UP_FIRST_ALL) return raiseAsciiWordInitials(text, true);
  return std::string{text};
}

std::string applyPromoTextCase(std::string_view text, std::string_view option) {
  if (option == LocTextCase::CASE_UP_FIRST) return raiseAfterSpaces(text, false);
  if (option == LocTextCase::CASE_UP_FIRST_ALL) return raiseAfterSpaces(text, true);
  return applyGameTextCase(text, option);
}

}  // namespace frybloom
