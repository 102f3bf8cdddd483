#include "game/localization/LanguageFileResource.h"

#include <algorithm>

#include "game/localization/LanguageFileText.h"
#include "runtime/base/GuardedFile.h"
#include "runtime/base/Log.h"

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
  fry::GuardedRead file = fry::readGuardedFile(folder / fileName, fry::FileKind::LanguageFile);
  if (!file.ok) {
    // Falls back as a missing file does; only a file that is there but unusable is worth a line.
    if (!file.missing) fry::debugLog("[!!!LOCALISATION ERROR!!!] " + file.error);
    return std::nullopt;
  }
  return decodeLanguageFile(file.bytes);
}

}  // namespace frybloom
