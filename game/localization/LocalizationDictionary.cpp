/*
 * Splits a decoded language file into lines of key and text, and answers look-ups from that table
 * first, then from the reserve. Each parse empties the table but not the reserve, so the fallback
 * survives a change of language. Bad lines and missing texts are logged and do not stop the work.
 */
#include "game/localization/LocalizationDictionary.h"

#include <algorithm>

#include "game/localization/LocalizationLog.h"
#include "game/localization/LanguageFileText.h"
#include "runtime/base/Utf8.h"

namespace frybloom {
namespace {

// Shorter lines (the carriage return counted) carry no key and text.
constexpr std::size_t MAX_SKIPPED_LINE_LENGTH = 4;

// front() needs a non-empty line; the length test ahead of this call sees to that.
bool isCommentLine(std::string_view line) { return line.front() == '/' || line.front() == ' '; }

std::string logError(std::string_view message) {
  std::string line{LocalizationDictionary::ERROR_PREFIX};
  line += message;
  localizationLog(line);
  return line;
}

}  // namespace

LocalizationDictionary::LocalizationDictionary() = default;
LocalizationDictionary::~LocalizationDictionary() = default;

void LocalizationDictionary::parseAndFillDic(std::string_view fileText) {
  _dic.clear();
  const std::string text = decodeLanguageFile(fileText);
  const std::string_view all{text};
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  // With <= a closing newline yields one more, empty line, which is skipped; after it start lies
  // past the size and the loop ends.
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(start, end - start);
    start = end + 1;
    ++lineNumber;

    if (fry::utf8::length(line) <= MAX_SKIPPED_LINE_LENGTH || isCommentLine(line)) continue;
    // Only the first sign splits the line, so a text may itself contain '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      logError("sign '=' not exist in line:" + std::to_string(lineNumber));
      continue;
    }
    // The last character is the line's carriage return; the end-marker line
    // makes sure the last key line has one too.
    const std::string_view rest = line.substr(equals + 1);
    // KEY=one\two with its carriage return gives the key KEY and the text "one", a line break,
    // "two".
    std::string value{rest.substr(0, fry::utf8::lastCharStart(rest))};
    std::replace(value.begin(), value.end(), '\\', '\n');
    // When a key appears twice in the file, the later text wins.
    _dic.insert_or_assign(std::string{line.substr(0, equals)}, std::move(value));
  }
}

std::optional<std::string> LocalizationDictionary::getTxt(std::string_view key) const {
  const auto found = _dic.find(key);
  // An empty text counts as absent. The miss is logged even if the reserve then has the text.
  if (found != _dic.end() && !found->second.empty()) return found->second;
  logError(std::string{"::getTxt text is absent: "}.append(key));
  if (_reserve) return _reserve->getTxt(key);
  return std::nullopt;
}

void LocalizationDictionary::reserveDictionary(std::string_view fileText) {
  if (!_reserve) _reserve = std::make_unique<LocalizationDictionary>();
  _reserve->parseAndFillDic(fileText);
}

std::vector<std::string> LocalizationDictionary::checkForError(
    std::span<const std::string_view> keys) const {
  std::vector<std::string> logged;
  // Walks backwards and looks for each key among those before it, so a key listed three times is
  // reported twice. Texts are checked in this table only, not in the reserve.
  for (std::size_t i = keys.size(); i-- > 0;) {
    const std::string_view key = keys[i];
    if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i), key) !=
        keys.begin() + static_cast<std::ptrdiff_t>(i)) {
      logged.push_back(logError(std::string{"same constant value: "}.append(key).append(" ").append(key)));
    }
    const auto found = _dic.find(key);
    if (found == _dic.end() || found->second.empty()) {
      logged.push_back(logError(std::string{"text absent for constant: "}.append(key)));
    }
  }
  for (const auto& [key, text] : _dic) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      logged.push_back(logError("useless text: " + key));
    }
  }
  return logged;
}

}  // namespace frybloom
