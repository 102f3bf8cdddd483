/*
 * Keeps named consent values in a vector that is searched from the front. The name's prefix
 * selects a type, and convertTo applies it both when setVal stores and when getVal reads; the
 * second pass is needed because assignJson loads values unconverted.
 */
#include "game/privacy/GlobalValues.h"

#include <nlohmann/json.hpp>

namespace frybloom {

std::optional<ValueType> valueTypeOf(std::string_view name) {
  // Without an underscore, find gives npos and the whole name is the prefix, so plain "int" is
  // typed too.
  std::string_view prefix = name.substr(0, name.find('_'));
  if (prefix == "int") return ValueType::Int;
  if (prefix == "num") return ValueType::Num;
  if (prefix == "str") return ValueType::Str;
  if (prefix == "bol") return ValueType::Bol;
  return std::nullopt;
}

GlobalValue convertTo(ValueType type, const GlobalValue& value) {
  // Must precede the switch, or null would turn into 0, NaN, "null" or false.
  if (value.isNull() || value.text() == "null") return {};
  switch (type) {
    case ValueType::Int: return static_cast<int>(value.toInt());
    case ValueType::Num: return value.toNumber();
    case ValueType::Str: return value.text();
    case ValueType::Bol: return value.toBool();
  }
  return {};
}

const GlobalValue* GlobalValues::find(std::string_view name) const {
  for (const auto& [key, value] : _entries)
    if (key == name) return &value;
  return nullptr;
}

bool GlobalValues::setVal(std::string_view name, const GlobalValue& value) {
  auto type = valueTypeOf(name);
  if (!type) return false;
  // A null result still takes an entry, so contains answers true while getVal gives null.
  GlobalValue stored = convertTo(*type, value);
  for (auto& [key, v] : _entries)
    if (key == name) {
      v = std::move(stored);
      return true;
    }
  _entries.emplace_back(std::string(name), std::move(stored));
  return true;
}

GlobalValue GlobalValues::getVal(std::string_view name) const {
  const GlobalValue* v = find(name);
  if (!v || v->isNull() || v->text() == "null") return {};
  auto type = valueTypeOf(name);
  return type ? convertTo(*type, *v) : *v;
}

nlohmann::json GlobalValues::toJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : _entries) j[key] = value.toJson();
  return j;
}

void GlobalValues::assignJson(const nlohmann::json& object) {
  _entries.clear();
  if (!object.is_object()) return;
  // nlohmann::json iterates objects in key order, so a loaded table is sorted by name.
  for (auto it = object.begin(); it != object.end(); ++it) _entries.emplace_back(it.key(), GlobalValue::fromJson(it.value()));
}

}  // namespace frybloom
