/*
 * Checks how the interface language is taken from the locale variables and how screen size decides
 * what is a tablet.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/base/Device.h"

using namespace fry;

TEST(Device, LanguageComesFromTheFirstLocaleVariableThatIsSet) {
  // A null means the variable is unset. An empty LANGUAGE is passed over, but "C" in LC_ALL ends
  // the search with "en" even though LANG says fr_FR.
  struct Case {
    const char *language, *lcAll, *lang, *want;
  } cases[] = {
      {"pt_BR:pt", "de_DE.UTF-8", "fr_FR", "pt_BR"},
      {"", "de_DE.UTF-8@euro", "fr_FR", "de_DE"},
      {nullptr, nullptr, "ja_JP.eucJP", "ja_JP"},
      {nullptr, "C", "fr_FR", "en"},
      {nullptr, nullptr, nullptr, "en"},
  };
  for (const auto& c : cases) {
    auto put = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
    put("LANGUAGE", c.language);
    put("LC_ALL", c.lcAll);
    // Cleared so that a value from the machine running the test can't decide the result.
    put("LC_MESSAGES", nullptr);
    put("LANG", c.lang);
    EXPECT_EQ(localeLanguage(), c.want) << (c.lang ? c.lang : "-");
  }
}

TEST(Device, RuntimeVersionNamesTheSystemAndBigScreensCountAsTablets) {
  DeviceFacts f = device();
  EXPECT_EQ(f.runtimeVersion.substr(0, 3), "LNX");
  f.screenWidthPx = 800, f.screenHeightPx = 480, f.screenDpi = 240;  // a 3.9-inch phone
  EXPECT_FALSE(f.isTablet());
  // The diagonal is 2560 pixels, and 2560 / 264 is about 9.70 inches.
  f.screenWidthPx = 2048, f.screenHeightPx = 1536, f.screenDpi = 264;  // a 9.7-inch tablet
  EXPECT_NEAR(f.screenInches(), 9.7, 0.05);
  EXPECT_TRUE(f.isTablet());
}
