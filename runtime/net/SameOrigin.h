#pragma once
#include <string>
#include <string_view>

namespace fry::net {

// Scheme, host and port of an http(s) address ("https://a.example:443"), the port filled in
// when the address leaves it out; empty for anything that does not parse.
std::string originOf(std::string_view url);
// Whether two addresses share scheme, host and port (neither empty).
bool sameOrigin(std::string_view a, std::string_view b);

}  // namespace fry::net
