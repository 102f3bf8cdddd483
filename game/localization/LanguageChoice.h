#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/localization/LocLanguage.h"

namespace fry::store {
class KeyValueStore;
}

namespace frybloom {

// The player's language as kept in the store "localization": "loc" holds the
// short code (what every version reads and writes); "locIcon" holds the icon
// label of the exact row, so English (UK) and Argentine Spanish come back as
// chosen although their codes are shared with other rows.
struct StoredLanguageChoice {
  std::optional<std::string> shortCode;
  std::optional<std::string> iconLabel;
};

inline constexpr std::string_view LANGUAGE_STORE_NAME = "localization";
inline constexpr std::string_view LANGUAGE_CODE_ENTRY = "loc";
inline constexpr std::string_view LANGUAGE_ROW_ENTRY = "locIcon";

StoredLanguageChoice readLanguageChoice(const fry::store::KeyValueStore* store);
// Writes both entries, committed at once. Failures are logged.
void writeLanguageChoice(fry::store::KeyValueStore* store, const LocLanguage& language);

// A stored or device code as it is matched: its first two characters, upper case.
std::string matchableLanguageCode(std::string_view code);

// The row to start with: the stored code (or else the device language) matched
// from the last row to the first; the stored exact row where it still has the
// stored code; the first row when nothing matches. Nothing for an empty table.
std::optional<std::size_t> startLanguageIndex(std::span<const LocLanguage> table, const StoredLanguageChoice& stored,
                                              std::string_view deviceLanguage);

}  // namespace frybloom
