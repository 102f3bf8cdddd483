#pragma once
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace frybloom {

// Key-to-text table filled from one language file, with an optional reserve
// table asked for keys the current language lacks.
class LocalizationDictionary {
 public:
  static constexpr std::string_view ERROR_PREFIX = "[!!!LOCALISATION ERROR!!!] ";

  LocalizationDictionary();
  virtual ~LocalizationDictionary();
  LocalizationDictionary(const LocalizationDictionary&) = delete;
  LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

  // Empties the table, then fills it from the text of a language file.
  void parseAndFillDic(std::string_view fileText);

  // The text of a key; nothing when it is absent or empty here and in the reserve.
  std::optional<std::string> getTxt(std::string_view key) const;

  // Fills the reserve table from a language file (created on first use).
  void reserveDictionary(std::string_view fileText);

  // Logs duplicated keys, keys without text and texts no key asks for; returns
  // the logged lines.
  std::vector<std::string> checkForError(std::span<const std::string_view> keys) const;

  std::size_t textCount() const { return _dic.size(); }

 private:
  std::map<std::string, std::string, std::less<>> _dic;
  std::unique_ptr<LocalizationDictionary> _reserve;
};

}  // namespace frybloom
