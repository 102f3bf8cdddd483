#pragma once
#include <string>
#include <string_view>

namespace frybloom {

// Display case of a shown text; the language files hold texts mostly in lower case.
struct LocTextCase {
  static constexpr std::string_view CASE_NO = "caseNo";
  static constexpr std::string_view CASE_UP = "caseUp";
  static constexpr std::string_view CASE_LOW = "caseLow";
  static constexpr std::string_view CASE_UP_FIRST = "caseUpFirst";
  static constexpr std::string_view CASE_UP_FIRST_ALL = "caseUpFirstAll";
};

// Whole-text case of every cased script we ship (Latin, Greek, Cyrillic).
std::string toUpperText(std::string_view text);
std::string toLowerText(std::string_view text);
char32_t toUpperChar(char32_t c);

// The game's rules: "caseUpFirst" raises the first a-z letter that starts the
// text or follows white space; other scripts are left as they are.
std::string applyGameTextCase(std::string_view text, std::string_view option);

// The cross-promotion rules: "caseUpFirst" raises the first character after
// a space (the text counts as starting with one), whatever its script; only
// spaces separate words.
std::string applyPromoTextCase(std::string_view text, std::string_view option);

}  // namespace frybloom
