/*
 * Loads and saves the chosen language and picks the table row to start with. Stored values stay
 * optional throughout, so a missing store or entry simply leaves the choice to the next rule in
 * startLanguageIndex().
 */
#include "game/localization/LanguageChoice.h"

#include "game/localization/LocTextCase.h"
#include "runtime/base/Utf8.h"
#include "runtime/store/KeyValueStore.h"

namespace frybloom {
namespace {

std::optional<std::string> readText(const fry::store::KeyValueStore& store, std::string_view entry) {
  const auto value = store.get(entry);
  // An entry of another type counts as absent rather than failing the start.
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

StoredLanguageChoice readLanguageChoice(const fry::store::KeyValueStore* store) {
  if (store == nullptr) return {};
  return {readText(*store, LANGUAGE_CODE_ENTRY), readText(*store, LANGUAGE_ROW_ENTRY)};
}

void writeLanguageChoice(fry::store::KeyValueStore* store, const LocLanguage& language) {
  if (store == nullptr) return;
  for (const auto& [entry, value] : {std::pair{LANGUAGE_CODE_ENTRY, &language.shortCode},
                                     std::pair{LANGUAGE_ROW_ENTRY, &language.iconLabel}}) {
    // A store that cannot be written says so itself, once.
    (void)store->put(entry, *value);
  }
  (void)store->flush();
}

// Cuts by characters, not bytes, after repairing bad UTF-8, so no character is split: "en-US"
// becomes "EN". Table codes are compared as they stand and must already have this form.
std::string matchableLanguageCode(std::string_view code) {
  std::u32string chars = fry::utf8::decode(fry::utf8::toValid(code));
  if (chars.size() > 2) chars.resize(2);
  return toUpperText(fry::utf8::encode(chars));
}

std::optional<std::size_t> startLanguageIndex(std::span<const LocLanguage> table, const StoredLanguageChoice& stored,
                                              std::string_view deviceLanguage) {
  if (table.empty()) return std::nullopt;
  // A stored code shuts out the device language even if no row matches it; the result is then row
  // 0.
  const std::string code = matchableLanguageCode(stored.shortCode ? *stored.shortCode : deviceLanguage);
  if (stored.shortCode && stored.iconLabel) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i].iconLabel == *stored.iconLabel && table[i].shortCode == code) return i;
    }
  }
  // Where rows share a code, the last one wins: with "EN" at 2 and 5, the answer is 5.
  for (std::size_t i = table.size(); i-- > 0;) {
    if (table[i].shortCode == code) return i;
  }
  return 0;
}

}  // namespace frybloom
