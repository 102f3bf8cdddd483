#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace frybloom {

// Language files ship as <folder>/<resource name>.txt.
inline constexpr std::string_view LANGUAGE_FILE_EXTENSION = ".txt";

// Reads and decodes a language file resource (valid UTF-8, byte-order mark
// dropped). Nothing when the name is not a plain resource name or the file
// cannot be read.
std::optional<std::string> readLanguageFileResource(const std::filesystem::path& folder,
                                                    std::string_view resourceName);

}  // namespace frybloom
