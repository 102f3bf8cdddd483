#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace frybloom {

// One consent answer or script value: null, a Boolean, a 32-bit integer, a number or a text.
// Scripts compare values by their text form and by their number form, so both are defined
// for every kind, the way the consent server's scripts expect them.
class GlobalValue {
 public:
  using Storage = std::variant<std::monostate, bool, std::int32_t, double, std::string>;

  GlobalValue() = default;
  GlobalValue(std::nullptr_t) {}
  GlobalValue(bool b) : _v(b) {}
  GlobalValue(int i) : _v(static_cast<std::int32_t>(i)) {}
  GlobalValue(double d) : _v(d) {}
  GlobalValue(std::string s) : _v(std::move(s)) {}
  GlobalValue(std::string_view s) : _v(std::string(s)) {}
  GlobalValue(const char* s) : _v(std::string(s)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(_v); }
  bool isBool() const { return std::holds_alternative<bool>(_v); }
  bool isInt() const { return std::holds_alternative<std::int32_t>(_v); }
  bool isDouble() const { return std::holds_alternative<double>(_v); }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isText() const { return std::holds_alternative<std::string>(_v); }
  const Storage& storage() const { return _v; }

  // "null", "true", "false", whole numbers in decimal, other numbers in their shortest form,
  // texts as they are.
  std::string text() const;
  // null is NaN, Booleans 0 and 1, texts read by readNumber.
  double toNumber() const;
  // The number cut toward zero and wrapped to 32 bits; NaN and infinities give 0.
  std::int32_t toInt() const;
  // False for null, false, 0, NaN and the empty text; true for everything else.
  bool toBool() const;

  nlohmann::json toJson() const;
  // Scalars only; arrays and objects give null.
  static GlobalValue fromJson(const nlohmann::json& j);

  friend bool operator==(const GlobalValue&, const GlobalValue&) = default;

 private:
  Storage _v;
};

// A text read as a number: surrounding white space ignored, empty text 0, decimal with an
// optional fraction and exponent, 0x and hex digits, Infinity; NaN for anything else.
double readNumber(std::string_view text);

// A number's text form (NaN, Infinity, -Infinity; 1e+21, 1e-7; otherwise plain digits).
std::string numberText(double v);

// A number cut toward zero and wrapped to a signed 32-bit integer (NaN and infinities give 0).
std::int32_t toInt32(double v);

}  // namespace frybloom
