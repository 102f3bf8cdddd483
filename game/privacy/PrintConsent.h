#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace frybloom {

// What this device has answered, read without changing anything.
struct StoredConsent {
  bool readable = true;  // false: a consent store is there but cannot be read (error says why)
  std::string json = "{}";  // the stored global values as one JSON object; "{}" for no answers
  std::string error;
};
StoredConsent readStoredConsent(const std::filesystem::path& privateDir);

// The stored global values of the consent store as one JSON object, "{}" when there are none
// (no consent store yet, and none is created by asking, or one that cannot be read).
std::string storedConsentJson(const std::filesystem::path& privateDir);

// `frybloom --print-consent`: writes that object and a line break and returns 0; a store that
// cannot be read is said on `err` and returns 1.
int printConsent(std::ostream& out, std::ostream& err, const std::filesystem::path& privateDir);
int printConsent(std::ostream& out, const std::filesystem::path& privateDir);

}  // namespace frybloom
