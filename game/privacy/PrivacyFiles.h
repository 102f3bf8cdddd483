#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "runtime/store/Folder.h"

namespace frybloom {

// The viewer's and the bar's files in "vadu/" of the private folder, as text records.
inline constexpr std::string_view POLICY_FILE = "vadu/privacypolicy.ptx";
inline constexpr std::string_view AGREE_FILE = "vadu/agree.ptx";

// A missing file reads as an empty text; a file that cannot be read gives nothing.
std::optional<std::string> readPrivacyFile(const fry::store::Folder& folder, std::string_view file);
// Writes a text record. A text over the record's 65535 bytes is cut so that it ends on a whole
// UTF-8 character and outside a tag or an entity (the cached policy is markup); the cut is
// written. False, with a log line, when the file cannot be written.
bool writePrivacyFile(const fry::store::Folder& folder, std::string_view file, std::string_view text);

// The longest start of `text` that fits a record: at most 65535 bytes, ending on a whole UTF-8
// character and not inside a markup tag or entity.
std::string_view recordCut(std::string_view text);

}  // namespace frybloom
