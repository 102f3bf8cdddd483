// Turns arbitrary bytes, as the policy page could come, into text-field markup and shows it:
// the markup must be valid UTF-8, read back by a text field without failing, and its cache
// record cut must stay a whole-character, in-limit text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/privacy/PolicyMarkup.h"
#include "game/privacy/PrivacyFiles.h"
#include "runtime/store/TextRecord.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextField.h"
#include "runtime/base/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const std::string markup = frybloom::policyPageToMarkup(page);
  if (fry::text::validUtf8(markup) != markup) __builtin_trap();
  fry::TextField field;
  field.setSize(940, 15000);
  field.setWordWrap(true);
  field.setHtmlText(markup);
  const std::string back = field.htmlText();
  const std::string_view cut = frybloom::recordCut(back);
  if (cut.size() > fry::store::kMaxTextRecordBytes || !fry::utf8::isValid(cut)) __builtin_trap();
  // The field reads its own markup back to the same text.
  fry::TextField again;
  again.setHtmlText(back);
  if (again.text() != field.text()) __builtin_trap();
  return 0;
}
