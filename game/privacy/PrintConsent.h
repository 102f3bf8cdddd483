#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace frybloom {

// What this device has answered: the stored global values of the consent store as one JSON
// object, "{}" when there is no consent store yet (none is created by asking).
std::string storedConsentJson(const std::filesystem::path& privateDir);

// `frybloom --print-consent`: writes that object and a line break; returns the exit code.
int printConsent(std::ostream& out, const std::filesystem::path& privateDir);

}  // namespace frybloom
