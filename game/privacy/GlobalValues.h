#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/privacy/GlobalValue.h"

namespace frybloom {

// The type a global value's name gives it: the part of the name before its first underscore.
enum class ValueType { Int, Num, Str, Bol };
std::optional<ValueType> valueTypeOf(std::string_view name);

// Converts a value the way a name of that type stores it (null stays null).
GlobalValue convertTo(ValueType type, const GlobalValue& value);

// The consent state: global values by name, in the order they were first stored. Values are
// typed by their name's prefix ("int", "num", "str", "bol"); a value whose text form is "null"
// is kept as null (not set), and a name without a prefix is never stored.
class GlobalValues {
 public:
  using Entry = std::pair<std::string, GlobalValue>;

  // False when the name has no type prefix (nothing stored).
  bool setVal(std::string_view name, const GlobalValue& value);
  // Null when unset; otherwise the stored value read through the name's type.
  GlobalValue getVal(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }

  const std::vector<Entry>& entries() const { return _entries; }
  bool empty() const { return _entries.empty(); }
  void clear() { _entries.clear(); }

  // The table as one JSON object (what "level" of the consent store holds).
  nlohmann::json toJson() const;
  // Replaces the table by a stored one; anything but an object leaves it empty. Values are
  // kept as they were stored: reading converts them.
  void assignJson(const nlohmann::json& object);

 private:
  const GlobalValue* find(std::string_view name) const;
  std::vector<Entry> _entries;
};

}  // namespace frybloom
