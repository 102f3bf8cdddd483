#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fry::net {

// Parses outside text without throwing: nullopt when it is not JSON.
inline std::optional<nlohmann::json> parseJson(std::string_view text) {
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// Writes JSON; strings that are not UTF-8 are written with U+FFFD instead of throwing.
inline std::string writeJson(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace fry::net
