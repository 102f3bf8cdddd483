/*
 * Converts one stored script value between its text, number, integer, Boolean and JSON forms. Each
 * conversion dispatches on the kind the variant holds: text becomes a number through readNumber, a
 * double becomes text through numberText, and toInt wraps the result of toNumber with toInt32. A
 * trip through toJson and fromJson can change the kind, since a NaN or infinite double comes back
 * as text. Input that cannot be read gives NaN or null instead of an exception, so callers have to
 * test for those.
 */
#include "game/privacy/GlobalValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace frybloom {
namespace {

// Compares with fixed ASCII characters, so the result does not depend on the locale and a UTF-8
// no-break space is not trimmed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Adds up in a double, so long input loses precision past 2^53 instead of wrapping. "1F" gives 1 *
// 16 + 15 = 31, and one foreign character makes the whole text NaN.
double readHex(std::string_view digits) {
  if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
  double v = 0;
  for (char c : digits) {
    int d;
    if (isDigit(c)) d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::numeric_limits<double>::quiet_NaN();
    v = v * 16 + d;
  }
  return v;
}

// Decimal syntax only: digits [. digits] [e [sign] digits], at least one digit before the exponent.
bool isDecimal(std::string_view s) {
  size_t i = 0, n = s.size(), mantissa = 0;
  while (i < n && isDigit(s[i])) ++i, ++mantissa;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++mantissa;
  }
  // Rejects "." and "e5", while "5." and ".5" pass.
  if (mantissa == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t start = i;
    while (i < n && isDigit(s[i])) ++i;
    if (i == start) return false;
  }
  return i == n;
}

}  // namespace

double readNumber(std::string_view text) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  std::string_view s = trimmed(text);
  if (s.empty()) return 0;
  // Tested before the sign is removed, so "-0x10" never gets here and ends as NaN in the decimal
  // check.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return readHex(s.substr(2));
  bool negative = false;
  // from_chars accepts no leading plus, so the sign is taken off here and put back at the return.
  // A second sign, as in "+-5", fails isDecimal.
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s == "Infinity") return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // The syntax check has to come first because from_chars alone would also accept words such as
  // "inf" and "nan".
  if (!isDecimal(s)) return nan;
  double v = 0;
  // from_chars does not take a leading '.', so give it a zero.
  std::string buffer;
  if (s[0] == '.') {
    buffer = "0";
    buffer += s;
    // s now points into buffer, which is why buffer is declared outside this block: it must live
    // until from_chars has run.
    s = buffer;
  }
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Too large becomes infinite, too small becomes zero, as a reader of decimals would do.
    size_t e = s.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc() || end != s.data() + s.size()) {
    return nan;
  }
  return negative ? -v : v;
}

std::string numberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Zero would fail the range test below and come out in scientific form. This also prints
  // negative zero as "0".
  if (v == 0) return "0";
  char buf[400];
  double a = std::fabs(v);
  if (a >= 1e-6 && a < 1e21) {
    // Without a precision, to_chars writes the fewest digits that read back to the same double:
    // 100.0 gives "100" and 0.1 gives "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
  }
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string s(buf, r.ptr);
  // 1e-07 -> 1e-7, 1e+21 stays.
  size_t e = s.find('e');
  // to_chars writes at least two exponent digits. Index e + 2 skips the 'e' and its sign, and the
  // loop stops with one digit left, so an exponent is never emptied.
  if (e != std::string::npos && e + 2 < s.size()) {
    size_t digits = e + 2;
    while (digits + 1 < s.size() && s[digits] == '0') s.erase(digits, 1);
  }
  return s;
}

std::int32_t toInt32(double v) {
  // fmod of an infinity is NaN, and casting NaN to an integer is undefined, so these leave first.
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  // The remainder modulo 2^32 is moved into 0..4294967295 before the unsigned cast, which needs
  // that range. 4294967297 gives 1, and 3000000000 gives -1294967296.
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  auto u = static_cast<std::uint32_t>(m);
  return static_cast<std::int32_t>(u);
}

// Null and the text "null" look the same in this form, and GlobalValues relies on that to treat
// both as unset.
std::string GlobalValue::text() const {
  struct {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return numberText(d); }
    std::string operator()(const std::string& s) const { return s; }
  } visit;
  return std::visit(visit, _v);
}

// Null is NaN here but empty text is 0. toInt maps both to 0, so the difference shows only in the
// number form.
double GlobalValue::toNumber() const {
  struct {
    double operator()(std::monostate) const { return std::numeric_limits<double>::quiet_NaN(); }
    double operator()(bool b) const { return b ? 1 : 0; }
    double operator()(std::int32_t i) const { return i; }
    double operator()(double d) const { return d; }
    double operator()(const std::string& s) const { return readNumber(s); }
  } visit;
  return std::visit(visit, _v);
}

// Every 32-bit integer is returned directly; other kinds go through a double, so "3.9" gives 3 and
// "0x10" gives 16.
std::int32_t GlobalValue::toInt() const {
  if (const auto* i = std::get_if<std::int32_t>(&_v)) return *i;
  return toInt32(toNumber());
}

// Text is judged by its length alone, so "0" and "false" both count as true.
bool GlobalValue::toBool() const {
  struct {
    bool operator()(std::monostate) const { return false; }
    bool operator()(bool b) const { return b; }
    bool operator()(std::int32_t i) const { return i != 0; }
    bool operator()(double d) const { return d != 0 && !std::isnan(d); }
    bool operator()(const std::string& s) const { return !s.empty(); }
  } visit;
  return std::visit(visit, _v);
}

nlohmann::json GlobalValue::toJson() const {
  struct {
    nlohmann::json operator()(std::monostate) const { return nullptr; }
    nlohmann::json operator()(bool b) const { return b; }
    nlohmann::json operator()(std::int32_t i) const { return i; }
    // JSON has no NaN or infinity: keep their text form so they survive a restart as what
    // the "num" prefix reads back.
    nlohmann::json operator()(double d) const {
      if (std::isfinite(d)) return d;
      return numberText(d);
    }
    nlohmann::json operator()(const std::string& s) const { return s; }
  } visit;
  return std::visit(visit, _v);
}

GlobalValue GlobalValue::fromJson(const nlohmann::json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) {
    // is_number_integer is also true for unsigned values, so these are split off first: reading
    // one above the signed 64-bit maximum as int64 would wrap. 4294967296 does not fit 32 bits and
    // becomes a double.
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<int>(u);
      return static_cast<double>(u);
    }
    auto i = j.get<std::int64_t>();
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
      return static_cast<int>(i);
    return static_cast<double>(i);
  }
  if (j.is_number_float()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}

}  // namespace frybloom
