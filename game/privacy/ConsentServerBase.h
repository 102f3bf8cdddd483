#pragma once
#include <string>
#include <string_view>

namespace frybloom {

// Where the consent server lives: FRYBLOOM_CONSENT_BASE, else the local publisher services.
// Only https addresses, or http to this machine, are taken (the answers decide what adverts a
// child is shown); anything else is logged and the default is used. Always ends with "/".
std::string consentServerBase();
inline constexpr std::string_view DEFAULT_CONSENT_BASE = "http://127.0.0.1:47810/";

// The rule above for one address; the address with a "/" added when it lacks one, or empty.
std::string acceptedServerBase(std::string_view address);

}  // namespace frybloom
