#pragma once
#include <string>
#include <string_view>

namespace frybloom {

// One selectable language. `short` and `long` are C++ keywords, hence
// shortCode and longName.
struct LocLanguage {
  std::string strFile;    // decoded text of the language file
  std::string iconLabel;  // frame label of its flag in the flag clips
  std::string shortCode;  // upper-case code matched against the stored and the device language
  std::string longName;   // the language's own name
};

// A row of a built-in language table: the file resource and the record fields.
struct LocLanguageRow {
  std::string_view fileResource;
  std::string_view iconLabel;
  std::string_view shortCode;
  std::string_view longName;
};

}  // namespace frybloom
