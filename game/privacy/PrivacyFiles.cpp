/*
 * Reads and writes the privacy texts as records, shortening a long text first because a record has
 * a byte limit.
 */
#include "game/privacy/PrivacyFiles.h"

#include "runtime/base/Log.h"
#include "runtime/base/Utf8.h"
#include "runtime/store/TextRecord.h"

namespace frybloom {

std::optional<std::string> readPrivacyFile(const fry::store::Folder& folder, std::string_view file) {
  return fry::store::readTextRecord(folder, file);
}

std::string_view recordCut(std::string_view text) {
  if (text.size() <= fry::store::kMaxTextRecordBytes) return text;
  std::string_view cut = fry::utf8::cut(text, fry::store::kMaxTextRecordBytes);
  std::size_t lt = cut.rfind('<'), gt = cut.rfind('>');
  // With no '>' after the last '<', the cut fell inside a tag: "text<a hre" becomes "text".
  if (lt != std::string_view::npos && (gt == std::string_view::npos || gt < lt)) cut = cut.substr(0, lt);
  std::size_t amp = cut.rfind('&'), semi = cut.rfind(';');
  // An '&' without a later ';' counts as a broken entity only within the last 12 bytes, so "x &am"
  // becomes "x " while an earlier bare '&' stays.
  if (amp != std::string_view::npos && (semi == std::string_view::npos || semi < amp) && cut.size() - amp <= 12)
    cut = cut.substr(0, amp);
  return cut;
}

bool writePrivacyFile(const fry::store::Folder& folder, std::string_view file, std::string_view text) {
  auto status = fry::store::writeTextRecord(folder, file, recordCut(text));
  if (!status) fry::debugLog("[PrivacyPolicy] " + std::string(file) + " not written: " + status.message());
  return status.ok();
}

}  // namespace frybloom
