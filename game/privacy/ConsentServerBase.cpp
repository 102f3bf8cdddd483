/*
 * Decides which server address the consent requests use. consentServerBase reads the environment
 * and passes a set value through acceptedServerBase, where an empty result means refused and leads
 * back to the default.
 */
#include "game/privacy/ConsentServerBase.h"

#include <cctype>
#include <cstdlib>

#include "runtime/base/Log.h"

namespace frybloom {
namespace {

bool hasControlOrSpace(std::string_view s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7F) return true;
  return false;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string acceptedServerBase(std::string_view address) {
  // A "?" or "#" would swallow the file name that the request builders append to the base.
  if (address.empty() || hasControlOrSpace(address) || address.find_first_of("?#") != std::string_view::npos) return {};
  std::string lower = lowered(address);
  bool https = lower.starts_with("https://");
  bool http = lower.starts_with("http://");
  if (!https && !http) return {};
  std::string_view rest = address.substr(https ? 8 : 7);
  std::string_view authority = rest.substr(0, rest.find('/'));
  // With user information in front of the host, the cut at ':' below could take the user name for
  // the host.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return {};
  std::string host;
  // An IPv6 host has colons of its own, so it ends at the closing bracket and not at the first
  // ':'.
  if (authority.front() == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return {};
    host = lowered(authority.substr(0, close + 1));
  } else {
    host = lowered(authority.substr(0, authority.find(':')));
  }
  if (host.empty()) return {};
  // The host was lowercased above, so these exact comparisons also match other spellings of
  // localhost.
  if (http && host != "127.0.0.1" && host != "localhost" && host != "[::1]") return {};
  std::string base(address);
  if (base.back() != '/') base += '/';
  return base;
}

std::string consentServerBase() {
  const char* env = std::getenv("FRYBLOOM_CONSENT_BASE");
  if (!env || !*env) return std::string(DEFAULT_CONSENT_BASE);
  std::string base = acceptedServerBase(env);
  if (base.empty()) {
    fry::debugLog("[PrivacyPolicy] FRYBLOOM_CONSENT_BASE is not an https address or http to this machine; "
                  "using " + std::string(DEFAULT_CONSENT_BASE));
    return std::string(DEFAULT_CONSENT_BASE);
  }
  return base;
}

}  // namespace frybloom
