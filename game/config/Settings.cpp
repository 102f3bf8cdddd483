/*
 * Keeps the game's settings as strings under fixed names, each with a default, a check and a
 * phrase for the accepted form. definitions() is the single table behind entries(), reset(), get()
 * and set(). Values start as defaults, are then overridden from FRYBLOOM_ environment variables,
 * and can be changed later through set(); both kinds of override pass the same check. The typed
 * getters lean on that check and parse without reporting errors. The format rules for ids, keys
 * and server addresses stand at the end.
 */
#include "game/config/Settings.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <cstdlib>

namespace frybloom {
namespace {

using Check = bool (*)(const std::string&);

// One row of the table. form completes the sentence "... is not ..." in set(), so it has to read
// as a noun phrase.
struct Definition {
  Settings::Entry entry;
  Check check;
  const char* form;
};

bool adUnit(const std::string& v) { return isAdUnitId(v); }
bool adUnitOrNone(const std::string& v) { return v.empty() || isAdUnitId(v); }
// This key must be lower case; hex24 and hex40 take either case.
bool key32(const std::string& v) { return isHex(v, 32, true); }
bool hex24(const std::string& v) { return isHex(v, 24); }
bool hex40(const std::string& v) { return isHex(v, 40); }
// set() knows address settings by comparing their check with this very function, so a new address
// setting must use it to get its closing slash.
bool base(const std::string& v) { return isServerBase(v); }
bool flag(const std::string& v) { return v == "0" || v == "1"; }
bool flagOrNone(const std::string& v) { return v.empty() || flag(v); }
bool gateKind(const std::string& v) { return flag(v) || v == "hold"; }
bool outcomeOrNone(const std::string& v) {
  return v.empty() || v == "fill" || v == "no-fill" || v == "error" || v == "refuse";
}
bool hooks(const std::string& v) {
  std::size_t start = 0;
  // The bound is <= so that a trailing comma is seen: "rewarded," leaves an empty last name, which
  // is refused. An empty value skips the loop and passes.
  while (start <= v.size() && !v.empty()) {
    std::size_t comma = v.find(',', start);
    std::string one = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (one != "banner-top" && one != "banner-bottom" && one != "rewarded") return false;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}
bool millis(const std::string& v) {
  int n = 0;
  // from_chars skips no spaces and takes no plus sign, and it stops at the first non-digit, so the
  // end is compared too: "15s" parses 15 but fails. A number too large for int is caught by ec.
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return !v.empty() && ec == std::errc() && end == v.data() + v.size() && n >= 0 && n <= 600000;
}
bool millisOrNone(const std::string& v) { return v.empty() || millis(v); }

// Each simulated format may choose its own load time, outcome and way out; empty: as the common settings.
void addFormatSettings(std::vector<Definition>& all) {
  // The first word becomes the middle of three names, such as SIM_BANNER_LOAD_MS,
  // SIM_BANNER_OUTCOME and SIM_BANNER_LEAVE_APP. simulatedFormat() builds the same names, so the
  // two must change together.
  const std::pair<const char*, const char*> formats[] = {
      {"INTERSTITIAL", "interstitials"}, {"BANNER", "banners"}, {"REWARDED", "rewarded videos"},
      {"SECOND", "the second network's interstitials"}};
  for (auto [name, what] : formats) {
    std::string n = name, w = what;
    all.push_back({{"SIM_" + n + "_LOAD_MS", "simulated " + w + ": milliseconds until loaded (empty: SIM_AD_LOAD_MS)", ""},
                   millisOrNone, "empty, or whole milliseconds, 0 to 600000"});
    all.push_back({{"SIM_" + n + "_OUTCOME", "simulated " + w + ": fill, no-fill, error or refuse (empty: SIM_AD_FAIL)", ""},
                   outcomeOrNone, "empty, fill, no-fill, error or refuse"});
    all.push_back({{"SIM_" + n + "_LEAVE_APP", "simulated " + w + ": 1 offers a way out of the app (empty: SIM_AD_LEAVE_APP)", ""},
                   flagOrNone, "empty, 0 or 1"});
  }
}

// The account values are placeholders of the right form; whoever deploys the game sets the real ones.
// The server addresses point at the local publisher services on their usual port.
const std::vector<Definition>& definitions() {
  // Built once on first use and constant from then on, so the pointers find() returns stay valid.
  static const std::vector<Definition> all = [] {
    std::vector<Definition> defs = {
      {{"ADMOB_ANDROID_BANNER", "AdMob banner unit, Android", "ca-app-pub-4817365029184736/2046813597"}, adUnit,
       "ca-app-pub- followed by 16 digits, / and 10 digits"},
      {{"ADMOB_ANDROID_INTERSTITIAL", "AdMob interstitial unit, Android", "ca-app-pub-4817365029184736/7391046825"},
       adUnit, "ca-app-pub- followed by 16 digits, / and 10 digits"},
      {{"ADMOB_IOS_BANNER", "AdMob banner unit, iOS", "ca-app-pub-4817365029184736/5820397164"}, adUnit,
       "ca-app-pub- followed by 16 digits, / and 10 digits"},
      {{"ADMOB_IOS_INTERSTITIAL", "AdMob interstitial unit, iOS", "ca-app-pub-4817365029184736/3158924670"}, adUnit,
       "ca-app-pub- followed by 16 digits, / and 10 digits"},
      {{"ADMOB_ANDROID_REWARDED", "AdMob rewarded unit, Android (empty: no rewarded videos)", ""}, adUnitOrNone,
       "empty, or ca-app-pub- followed by 16 digits, / and 10 digits"},
      {{"ADMOB_IOS_REWARDED", "AdMob rewarded unit, iOS (empty: no rewarded videos)", ""}, adUnitOrNone,
       "empty, or ca-app-pub- followed by 16 digits, / and 10 digits"},
      {{"KORVANT_GAME_KEY", "cross-promotion game key", "5f0c2a9e71d84b36a0e9c4d12b7f8e63"}, key32,
       "32 lower-case hexadecimal characters"},
      {{"CHARTBOOST_APP_ID", "second network app id, Android", "64a1f0c92e7b5d3816e04a7c"}, hex24,
       "24 hexadecimal characters"},
      {{"CHARTBOOST_APP_SIGNATURE", "second network app signature, Android",
        "9c2e41f7a05b8d63e1f4072c9ab86d5e31f0c7a2"},
       hex40, "40 hexadecimal characters"},
      {{"CONSENT_BASE", "consent server base address", "http://127.0.0.1:47810/"}, base,
       "an https address, or http to this machine (127.0.0.1, localhost, [::1]), with a port of 1 to 65535 if any"},
      {{"PROMOTION_BASE", "promotion server base address", "http://127.0.0.1:47810/"}, base,
       "an https address, or http to this machine (127.0.0.1, localhost, [::1]), with a port of 1 to 65535 if any"},
      {{"LINK_GATE",
        "before a store or web page opens: 1 asks a parent a sum, hold asks for a 3-second hold, 0 opens it at once",
        "1"},
       gateKind, "0, 1 or hold"},
      {{"SIM_AD_LOAD_MS", "simulated adverts: milliseconds until an advert has loaded", "1500"}, millis,
       "whole milliseconds, 0 to 600000"},
      {{"SIM_AD_FAIL", "simulated adverts: 1 makes every load fail", "0"}, flag, "0 or 1"},
      {{"SIM_AD_LEAVE_APP", "simulated adverts: 1 adds a button that leaves the app from the advert", "0"}, flag,
       "0 or 1"},
      {{"SIM_AD_HOOK", "simulated adverts: banner-top, banner-bottom and/or rewarded, shown on the first start page",
        ""},
       hooks, "empty, or banner-top, banner-bottom, rewarded separated by commas"},
    };
    addFormatSettings(defs);
    return defs;
  }();
  return all;
}

// Accepts a name in any case, with or without the prefix: "frybloom_link_gate" finds LINK_GATE.
// Upper-casing comes first because the prefix is compared in capitals. An unknown name gives null.
const Definition* find(const std::string& rawName) {
  std::string name = rawName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (name.rfind("FRYBLOOM_", 0) == 0) name = name.substr(9);
  for (const auto& s : definitions())
    if (s.entry.name == name) return &s;
  return nullptr;
}

// An empty value stays empty, so isServerBase() still refuses it instead of seeing a lone slash.
std::string withSlash(std::string v) {
  if (!v.empty() && v.back() != '/') v += '/';
  return v;
}

}  // namespace

Settings& Settings::instance() {
  static Settings s;
  return s;
}

// The first instance() call therefore already applies the environment.
Settings::Settings() { reset(); }

const std::vector<Settings::Entry>& Settings::entries() {
  static const std::vector<Entry> all = [] {
    std::vector<Entry> out;
    for (const auto& s : definitions()) out.push_back(s.entry);
    return out;
  }();
  return all;
}

// Drops whatever set() stored. Defaults go in first so that the environment can override them;
// they are written directly, without their check.
void Settings::reset() {
  values_.clear();
  for (const auto& s : definitions()) values_[s.entry.name] = s.entry.defaultValue;
  loadEnvironment();
}

std::vector<std::string> Settings::loadEnvironment() {
  std::vector<std::string> errors;
  for (const auto& s : definitions()) {
    const char* v = std::getenv(("FRYBLOOM_" + s.entry.name).c_str());
    // A variable set to nothing is not null: it goes on to set() and passes only where the check
    // allows an empty value.
    if (!v) continue;
    // The message from set() starts with the bare name, so the prefix turns it into the variable's
    // name, as in FRYBLOOM_SIM_AD_FAIL: "2" is not 0 or 1. The earlier value stays in force.
    if (auto err = set(s.entry.name, v)) errors.push_back("FRYBLOOM_" + *err);
  }
  return errors;
}

// Returns nothing on success and a message on failure, in which case no value is changed.
std::optional<std::string> Settings::set(const std::string& name, const std::string& rawValue) {
  const Definition* s = find(name);
  if (!s) return "unknown setting \"" + name + "\"";
  // The slash is added before the check, so what is checked is what is stored; the message quotes
  // the value as it was given.
  std::string value = s->check == base ? withSlash(rawValue) : rawValue;
  if (!s->check(value)) return s->entry.name + ": \"" + rawValue + "\" is not " + s->form;
  // Stored under the table's spelling, not the caller's, so get() finds it however the name was
  // written.
  values_[s->entry.name] = value;
  return std::nullopt;
}

std::string Settings::get(const std::string& name) const {
  const Definition* s = find(name);
  // An unknown name looks the same to the caller as a setting that is empty.
  if (!s) return "";
  auto it = values_.find(s->entry.name);
  return it == values_.end() ? s->entry.defaultValue : it->second;
}

int Settings::simulatedAdLoadMs() const {
  std::string v = get("SIM_AD_LOAD_MS");
  int n = 0;
  // millis() has passed any value that came through set(), so the result needs no look here; n
  // would stay 0 if nothing could be read.
  std::from_chars(v.data(), v.data() + v.size(), n);
  return n;
}

Settings::SimulatedFormatChoice Settings::simulatedFormat(const std::string& format) const {
  SimulatedFormatChoice c;
  std::string ms = get("SIM_" + format + "_LOAD_MS");
  // An empty setting leaves loadMs as SimulatedFormatChoice sets it up, which keeps "not chosen"
  // apart from a chosen 0.
  if (!ms.empty()) c.loadMs = std::atoi(ms.c_str());
  // Copied even when empty, unlike the other two.
  c.outcome = get("SIM_" + format + "_OUTCOME");
  std::string leave = get("SIM_" + format + "_LEAVE_APP");
  if (!leave.empty()) c.leaveApp = leave == "1";
  return c;
}

std::vector<std::string> Settings::simulatedAdHooks() const {
  std::vector<std::string> out;
  std::string v = get("SIM_AD_HOOK");
  std::size_t start = 0;
  // Splits as hooks() does, keeping order and repeats: "banner-top,rewarded" gives two names, and
  // an empty setting gives an empty list rather than one empty name.
  while (!v.empty()) {
    std::size_t comma = v.find(',', start);
    out.push_back(v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool isAdUnitId(const std::string& v) {
  static const std::string prefix = "ca-app-pub-";
  // The length is fixed at 11 + 16 + 1 + 10 = 38, so the loop can expect the slash at index 27 and
  // digits at the other places.
  if (v.size() != prefix.size() + 16 + 1 + 10 || v.rfind(prefix, 0) != 0) return false;
  for (std::size_t i = prefix.size(); i < v.size(); ++i) {
    bool slash = i == prefix.size() + 16;
    if (slash ? v[i] != '/' : !std::isdigit(static_cast<unsigned char>(v[i]))) return false;
  }
  return true;
}

bool isHex(const std::string& v, std::size_t length, bool lowerOnly) {
  if (v.size() != length) return false;
  return std::all_of(v.begin(), v.end(), [lowerOnly](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (!lowerOnly && c >= 'A' && c <= 'F');
  });
}

// A host name of letters, digits, '-' and '.', or an IPv6 address in brackets: what the HTTP
// layer reads as the same host.
bool isPlainHost(const std::string& host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    // The shortest form has one character between the brackets. inet_pton wants the address
    // without them, so "[::1]" is passed on as "::1".
    if (host.size() < 3 || host.back() != ']') return false;
    in6_addr address{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address) == 1;
  }
  if (host.front() == '.' || host.front() == '-') return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
  });
}

bool isServerBase(const std::string& v) {
  for (char c : v) {
    auto u = static_cast<unsigned char>(c);
    // Shuts out control characters, spaces and bytes outside ASCII. Without ? and # the address
    // has no query or fragment.
    if (u <= ' ' || u >= 0x7f || std::strchr("?#\\\"<>`{}|^", c)) return false;
  }
  bool https = v.rfind("https://", 0) == 0;
  if (!https && v.rfind("http://", 0) != 0) return false;
  const std::size_t start = https ? 8 : 7;
  const std::size_t end = v.find('/', start);
  // Without a slash after the host, the authority runs to the end of the text.
  const std::string authority = v.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  std::string host, port;
  // Brackets are handled first because an IPv6 address contains colons itself: "[::1]:80" splits
  // into host "[::1]" and port "80".
  if (authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(0, close + 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return false;
      port = authority.substr(close + 2);
      if (port.empty()) return false;
    }
  } else {
    // Splits at the first colon; a second one lands in the port and fails the digit test, as in
    // "a:1:2".
    auto colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string::npos) {
      port = authority.substr(colon + 1);
      // An empty port after a colon is refused here, since further down an empty port means that
      // none was given.
      if (port.empty()) return false;
    }
  }
  if (!isPlainHost(host)) return false;
  if (!port.empty()) {
    // Decimal digits only, 1 to 65535.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    // At most five digits are left, so atoi cannot overflow: 65535 passes, 0 and 65536 do not.
    int n = std::atoi(port.c_str());
    if (n < 1 || n > 65535) return false;
  }
  if (https) return true;
  // Plain http is only for this machine, and the host is compared as text: "LOCALHOST" or a longer
  // spelling of ::1 is refused.
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace frybloom
