#pragma once
#include <string>
#include <string_view>

namespace frybloom {

// Decoded language file: valid UTF-8 (each bad byte becomes U+FFFD) without its leading byte-order mark.
std::string decodeLanguageFile(std::string_view bytes);

}  // namespace frybloom
