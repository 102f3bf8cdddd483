#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fry::net {

// Percent-encodes a query component: everything but A-Z a-z 0-9 - _ . ~ becomes %XX, so
// keys, numbers, "true" and "null" pass unchanged and commas, '&', '=' and spaces do not.
std::string encodeQueryComponent(std::string_view text);

// Undoes %XX; a '%' not followed by two hex digits stays as it is. With `plusIsSpace`
// (form bodies) '+' reads as a space.
std::string decodeQueryComponent(std::string_view text, bool plusIsSpace = false);

using FormFields = std::vector<std::pair<std::string, std::string>>;

// name=value pairs joined by '&', both sides encoded: an application/x-www-form-urlencoded body.
std::string encodeForm(const FormFields& fields);

}  // namespace fry::net
