#pragma once
#include <string>
#include <string_view>

namespace frybloom {

// The publisher's policy page (HTML) as text-field markup: the body only, white space collapsed
// as a browser would, unknown tags dropped with their words kept, entities decoded, scripts and
// styles dropped, anything malformed shown as text. Never fails; the result reads back through
// the text field to the same text.
std::string policyPageToMarkup(std::string_view html);

// Pages beyond this many bytes are cut before they are turned into text.
inline constexpr std::size_t MAX_POLICY_PAGE_BYTES = 512 * 1024;

}  // namespace frybloom
