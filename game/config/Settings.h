#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace frybloom {

// The settings of the build: the operator's account values and the two server addresses, plus the
// knobs of the simulated adverts. Build defaults, then FRYBLOOM_<NAME> environment variables, then
// set() (the command line's --set NAME=VALUE). No configuration file is read.
class Settings {
 public:
  static Settings& instance();

  struct Entry {
    std::string name;         // "CONSENT_BASE"; the environment variable is "FRYBLOOM_" + name
    std::string description;  // one line for --help
    std::string defaultValue;
  };
  static const std::vector<Entry>& entries();

  // Rereads the build defaults and then the environment; what set() gave is dropped.
  void reset();
  // Reads FRYBLOOM_<NAME> for every entry. Returns one message per bad value; a bad value keeps the
  // value before it.
  std::vector<std::string> loadEnvironment();
  // Accepts "CONSENT_BASE" or "FRYBLOOM_CONSENT_BASE", any case. Returns the error message, or nothing
  // when the value was taken.
  std::optional<std::string> set(const std::string& name, const std::string& value);
  std::string get(const std::string& name) const;

  // Ad-unit identifiers, in the order the advertising controller takes them.
  std::string adUnitAndroidBanner() const { return get("ADMOB_ANDROID_BANNER"); }
  std::string adUnitAndroidInterstitial() const { return get("ADMOB_ANDROID_INTERSTITIAL"); }
  std::string adUnitIosBanner() const { return get("ADMOB_IOS_BANNER"); }
  std::string adUnitIosInterstitial() const { return get("ADMOB_IOS_INTERSTITIAL"); }
  std::string adUnitAndroidRewarded() const { return get("ADMOB_ANDROID_REWARDED"); }
  std::string adUnitIosRewarded() const { return get("ADMOB_IOS_REWARDED"); }
  std::string korvantGameKey() const { return get("KORVANT_GAME_KEY"); }
  std::string chartboostAppId() const { return get("CHARTBOOST_APP_ID"); }
  std::string chartboostSignature() const { return get("CHARTBOOST_APP_SIGNATURE"); }
  // Both end with "/": request paths are appended directly.
  std::string consentBase() const { return get("CONSENT_BASE"); }
  std::string promotionBase() const { return get("PROMOTION_BASE"); }
  // Simulated adverts (--simulate-ads).
  int simulatedAdLoadMs() const;
  bool simulatedAdFails() const { return get("SIM_AD_FAIL") == "1"; }
  bool simulatedAdLeavesApp() const { return get("SIM_AD_LEAVE_APP") == "1"; }
  // One format's own choices ("INTERSTITIAL", "BANNER", "REWARDED", "SECOND"); unset ones are empty.
  struct SimulatedFormatChoice {
    std::optional<int> loadMs;
    std::string outcome;  // "", "fill", "no-fill", "error", "refuse"
    std::optional<bool> leaveApp;
  };
  SimulatedFormatChoice simulatedFormat(const std::string& format) const;
  // What the tester asked the first start page to show: "banner-top", "banner-bottom", "rewarded".
  std::vector<std::string> simulatedAdHooks() const;

 private:
  Settings();
  std::map<std::string, std::string> values_;
};

// Form checks, shared with the tests.
bool isAdUnitId(const std::string& v);                  // "ca-app-pub-" 16 digits "/" 10 digits
bool isHex(const std::string& v, std::size_t length, bool lowerOnly = false);
// http or https with a host; plain http only to this machine (loopback), so answers that shape the
// consent step never travel the network unencrypted.
bool isServerBase(const std::string& v);

}  // namespace frybloom
