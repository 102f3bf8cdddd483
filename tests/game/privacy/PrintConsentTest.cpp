#include "game/privacy/PrintConsent.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/net/Json.h"
#include "runtime/store/Stores.h"
#include "tests/game/privacy/PrivacyTestBed.h"

namespace frybloom {
namespace {

TEST(PrintConsent, EmptyObjectWithoutAStoreAndNoStoreCreated) {
  testing::TempFolder folder;
  std::ostringstream out;
  EXPECT_EQ(printConsent(out, folder.path), 0);
  EXPECT_EQ(out.str(), "{}\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path / "stores"));
}

TEST(PrintConsent, StoredValuesAsOneObject) {
  testing::TempFolder folder;
  {
    fry::store::Stores stores(folder.path);
    stores.open("pubEU").put("level", nlohmann::json{{"int_agree", 1}, {"int_age", nullptr}, {"str_country", "FR"}});
    stores.open("pubEU").put("defaultSettingsData", "x:'1'");
  }
  auto printed = fry::net::parseJson(storedConsentJson(folder.path));
  ASSERT_TRUE(printed && printed->is_object());
  EXPECT_EQ((*printed)["int_agree"], 1);
  EXPECT_TRUE((*printed)["int_age"].is_null());
  EXPECT_EQ((*printed)["str_country"], "FR");
  EXPECT_FALSE(printed->contains("defaultSettingsData"));
}

}  // namespace
}  // namespace frybloom
