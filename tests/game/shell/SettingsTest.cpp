/*
 * Checks which configuration values are accepted and which source wins. Defaults, environment
 * variables and set() all feed one process-wide Settings object, so the tests reset it before use,
 * and those that change it reset it again at the end. set() returns an error text, or nothing when
 * the value was taken.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "game/config/Settings.h"

namespace frybloom {
namespace {

TEST(SettingsTest, DefaultsHaveTheRightForm) {
  Settings& s = Settings::instance();
  s.reset();
  for (auto v : {s.adUnitAndroidBanner(), s.adUnitAndroidInterstitial(), s.adUnitIosBanner(), s.adUnitIosInterstitial()})
    EXPECT_TRUE(isAdUnitId(v)) << v;
  EXPECT_TRUE(isHex(s.korvantGameKey(), 32, true));
  EXPECT_TRUE(isHex(s.chartboostAppId(), 24));
  EXPECT_TRUE(isHex(s.chartboostSignature(), 40));
  EXPECT_TRUE(isServerBase(s.consentBase()));
  EXPECT_EQ(s.consentBase().back(), '/');
}

TEST(SettingsTest, FormsAreChecked) {
  struct Case {
    const char* name;
    const char* value;
    bool ok;
  };
  const Case cases[] = {
      {"ADMOB_IOS_BANNER", "ca-app-pub-1234567890123456/1234567890", true},
      {"ADMOB_IOS_BANNER", "ca-app-pub-123456789012345/1234567890", false},
      {"ADMOB_IOS_BANNER", "ca-app-pub-1234567890123456-1234567890", false},
      {"KORVANT_GAME_KEY", "0123456789abcdef0123456789abcdef", true},
      {"KORVANT_GAME_KEY", "0123456789ABCDEF0123456789abcdef", false},
      {"CHARTBOOST_APP_ID", "0123456789ABCDEF01234567", true},
      {"CHARTBOOST_APP_SIGNATURE", "0123456789abcdef", false},
      {"CONSENT_BASE", "https://consent.example.org/api", true},
      {"CONSENT_BASE", "http://127.0.0.1:5000/", true},
      {"CONSENT_BASE", "http://localhost/", true},
      {"CONSENT_BASE", "http://[::1]:80/", true},
      {"CONSENT_BASE", "http://consent.example.org/", false},  // answers shape what a child sees
      {"CONSENT_BASE", "http://127.0.0.1.evil.example/", false},
      {"CONSENT_BASE", "https://user@host/", false},
      {"CONSENT_BASE", "ftp://host/", false},
      {"PROMOTION_BASE", "https://promo.example.org/x?y=1", false},
      {"CONSENT_BASE", "https://consent.example.org:8443/", true},
      {"CONSENT_BASE", "http://127.0.0.1:99999999/", false},
      {"CONSENT_BASE", "http://127.0.0.1:0/", false},
      {"CONSENT_BASE", "https://consent.example.org:/", false},
      {"CONSENT_BASE", "https://consent.`example/", false},  // a host the HTTP layer would not read
      {"CONSENT_BASE", "https://-consent.example/", false},
      {"CONSENT_BASE", "https://consent.example/caf\xc3\xa9/", false},
      {"CONSENT_BASE", "https://[::1:x]/", false},
      {"SIM_AD_LOAD_MS", "0", true},
      {"SIM_AD_LOAD_MS", "-1", false},
      {"SIM_AD_FAIL", "yes", false},
      {"NO_SUCH_SETTING", "1", false},
  };
  Settings& s = Settings::instance();
  for (const auto& c : cases) {
    // Starts each row from the defaults, so a value accepted in one row cannot carry over into the
    // next.
    s.reset();
    auto err = s.set(c.name, c.value);
    EXPECT_EQ(!err.has_value(), c.ok) << c.name << "=" << c.value << (err ? " " + *err : "");
  }
  s.reset();
}

TEST(SettingsTest, EnvironmentThenSetAndBothNameForms) {
  setenv("FRYBLOOM_PROMOTION_BASE", "https://promo.example.org", 1);
  setenv("FRYBLOOM_SIM_AD_FAIL", "maybe", 1);
  Settings& s = Settings::instance();
  s.reset();
  // The environment text had no slash at its end; the value read back has one.
  EXPECT_EQ(s.promotionBase(), "https://promo.example.org/");
  // "maybe" is not a valid value for this switch, so it stays off, and loadEnvironment() reports
  // the variable by its full name.
  EXPECT_FALSE(s.simulatedAdFails());
  auto errors = s.loadEnvironment();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("FRYBLOOM_SIM_AD_FAIL"), std::string::npos);
  // No error means the value was accepted. The prefixed lower-case name reaches the same setting
  // as PROMOTION_BASE, and the value set here replaces the one from the environment.
  EXPECT_FALSE(s.set("frybloom_promotion_base", "http://127.0.0.1:9/"));
  EXPECT_EQ(s.get("PROMOTION_BASE"), "http://127.0.0.1:9/");
  // The variables belong to the whole process. They are removed before the reset, so that neither
  // it nor a later test picks them up again.
  unsetenv("FRYBLOOM_PROMOTION_BASE");
  unsetenv("FRYBLOOM_SIM_AD_FAIL");
  s.reset();
}

}  // namespace
}  // namespace frybloom
