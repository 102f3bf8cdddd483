#pragma once
#include <cstddef>
#include <string_view>

namespace frybloom {

// Characters (code points) of a UTF-8 text; a byte that starts no character counts as one.
std::size_t styledLength(std::string_view utf8);

}  // namespace frybloom
