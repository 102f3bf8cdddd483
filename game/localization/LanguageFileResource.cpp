#include "game/localization/LanguageFileResource.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/localization/LanguageFileText.h"

namespace frybloom {
namespace {

// Only letters, digits and underscores: a name can never leave the folder.
bool isPlainResourceName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

std::optional<std::string> readLanguageFileResource(const std::filesystem::path& folder,
                                                    std::string_view resourceName) {
  if (!isPlainResourceName(resourceName)) return std::nullopt;
  std::string fileName{resourceName};
  fileName += LANGUAGE_FILE_EXTENSION;
  std::ifstream in(folder / fileName, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return decodeLanguageFile(bytes);
}

}  // namespace frybloom
