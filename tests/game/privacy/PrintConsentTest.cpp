/*
 * Checks the command that prints the stored consent answers as one JSON object. The tests plant a
 * store in a temporary folder, run printConsent on that folder and compare the output, the error
 * text and the return code. The answers are the "level" entry of the "pubEU" store; other entries
 * there are not printed. No store and a store without answers both give an empty object and code
 * 0, while an unreadable store gives code 1.
 */
#include "game/privacy/PrintConsent.h"

#include <gtest/gtest.h>

#include <fstream>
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
  // Looking for answers must not leave a store behind on a device that had none.
  EXPECT_FALSE(std::filesystem::exists(folder.path / "stores"));
}

TEST(PrintConsent, StoredValuesAsOneObject) {
  testing::TempFolder folder;
  {
    // The inner scope closes the store before it is read back through a second opening.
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

TEST(PrintConsent, AStoreThatCannotBeReadIsSaidAndLeftAsItIs) {
  // The explicit length of 16 keeps the NUL that ends the header: 15 visible characters plus one,
  // which a plain C string would lose.
  const std::vector<std::pair<const char*, std::string>> planted = {
      {"not a database", std::string(4096, 'x')},
      {"zeros", std::string(4096, '\0')},
      {"header only", std::string("SQLite format 3\0", 16)},
  };
  for (const auto& [name, bytes] : planted) {
    SCOPED_TRACE(name);
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path / "stores");
    const auto file = folder.path / "stores" / "pubEU.sqlite3";
    std::ofstream(file, std::ios::binary) << bytes;
    std::ostringstream out, err;
    EXPECT_EQ(printConsent(out, err, folder.path), 1);
    // Standard output stays empty on failure, so a caller cannot mistake the result for an empty
    // set of answers.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos) << err.str();
    // An unchanged size shows that the damaged file was not replaced by a new database.
    EXPECT_EQ(std::filesystem::file_size(file), bytes.size());
  }
}

TEST(PrintConsent, AStoreWithoutAnswersIsAnEmptyObject) {
  testing::TempFolder folder;
  { fry::store::Stores(folder.path).open("pubEU").put("defaultSettingsData", "x:'1'"); }
  std::ostringstream out, err;
  EXPECT_EQ(printConsent(out, err, folder.path), 0);
  EXPECT_EQ(out.str(), "{}\n");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace frybloom
