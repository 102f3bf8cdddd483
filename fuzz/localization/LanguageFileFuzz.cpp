// Feeds arbitrary bytes to the language-file parser and the lookups that
// follow it. The files ship with the app, but a damaged install must still
// give a game that runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/LocalizationDictionary.h"
#include "game/localization/TranslateClassKeys.h"
#include "game/localization/LanguageFileText.h"
#include "runtime/base/Utf8.h"
#include "runtime/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    fry::setLogSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  frybloom::LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(bytes);
  dictionary.reserveDictionary(bytes.substr(size / 2));

  // Every text handed out must be valid UTF-8: the text layout relies on it.
  for (const std::string_view key : frybloom::TranslateClassKeys::ALL_KEYS) {
    if (const auto text = dictionary.getTxt(key)) {
      if (fry::utf8::toValid(*text) != *text) __builtin_trap();
    }
  }
  const std::size_t cut = bytes.find('=');
  if (cut != std::string_view::npos) (void)dictionary.getTxt(frybloom::decodeLanguageFile(bytes.substr(0, cut)));
  (void)dictionary.checkForError(frybloom::TranslateClassKeys::ALL_KEYS);
  return 0;
}
