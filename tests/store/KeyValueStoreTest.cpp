/*
 * Checks the key-value stores kept as SQLite files under a "stores" folder. Stores is built on a
 * root folder and hands out a store by name; values go in and come out as JSON. Tests that care
 * about persistence end one Stores object and open another on the same folder. Failures are
 * expected as a closed store whose writes return a reason, not as exceptions. One test reads the
 * database through SQLite directly.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "runtime/store/Stores.h"
#include "tests/support/TempDir.h"

namespace fry::store {
namespace {

using nlohmann::json;

class StoresTest : public ::testing::Test {
 protected:
  test::TempDir dir;
};

TEST_F(StoresTest, ValuesComeBackAsStoredAcrossReopen) {
  const std::vector<std::pair<std::string, json>> values = {
      {"loc", "de"},
      {"level", json{{"int_agree", 1}, {"str_country", nullptr}, {"bol_x", true}}},
      {"UDID", nullptr},
      {"n", 3.25},
      {"list", json::array({"a", "b"})},
      {"unicode ключ 键", "välue ✓"},
  };
  {
    // The block destroys this Stores object before the next is built, so the values below are read
    // by a new one.
    Stores stores(dir.path());
    auto& s = stores.open("KorVant_data");
    for (const auto& [k, v] : values) ASSERT_TRUE(s.put(k, v)) << k;
  }
  Stores stores(dir.path());
  auto& s = stores.open("KorVant_data");
  for (const auto& [k, v] : values) {
    auto got = s.get(k);
    ASSERT_TRUE(got.has_value()) << k;
    EXPECT_EQ(*got, v) << k;
  }
}

// get returns an optional: a stored null is a present value holding JSON null, while an unknown
// key gives an empty optional. Comparing against null alone would blur the two.
TEST_F(StoresTest, StoredNullIsNotAbsent) {
  Stores stores(dir.path());
  auto& s = stores.open("KorVant_data");
  ASSERT_TRUE(s.put("UDID", nullptr));
  ASSERT_TRUE(s.get("UDID").has_value());
  EXPECT_TRUE(s.get("UDID")->is_null());
  EXPECT_FALSE(s.get("other").has_value());
}

TEST_F(StoresTest, RemoveClearAndKeys) {
  Stores stores(dir.path());
  auto& s = stores.open("pubEU");
  ASSERT_TRUE(s.put("b", 1));
  ASSERT_TRUE(s.put("a", 2));
  ASSERT_TRUE(s.put("a", 3));
  // The second put on "a" replaced the first, so it is listed once, and the keys come sorted
  // although "b" went in first.
  EXPECT_EQ(s.keys(), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(s.remove("a"));
  EXPECT_FALSE(s.contains("a"));
  ASSERT_TRUE(s.clear());
  EXPECT_TRUE(s.keys().empty());
}

TEST_F(StoresTest, StoresWithDifferentNamesAreSeparateFiles) {
  Stores stores(dir.path());
  ASSERT_TRUE(stores.open("localization").put("loc", "fr"));
  EXPECT_FALSE(stores.open("pubEU").contains("loc"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "stores" / "localization.sqlite3"));
  // Opening a name again returns the same object, so a reference from an earlier open refers to
  // the store that later callers use.
  EXPECT_EQ(&stores.open("localization"), &stores.open("localization"));
}

// Keys that look like SQL stay plain keys.
TEST_F(StoresTest, KeysAreDataNotSql) {
  Stores stores(dir.path());
  auto& s = stores.open("pubEU");
  // Pasted into a quoted SQL string, the apostrophe would end the string and the rest would run as
  // a statement. The later reads show that the table and both keys survive.
  const std::string evil = "x'); DROP TABLE entries; --";
  ASSERT_TRUE(s.put(evil, "v"));
  ASSERT_TRUE(s.put("plain", "p"));
  EXPECT_EQ(s.get(evil), json("v"));
  EXPECT_EQ(s.get("plain"), json("p"));
  EXPECT_EQ(s.keys().size(), 2u);
}

TEST_F(StoresTest, UnsafeStoreNamesAreRefused) {
  Stores stores(dir.path());
  for (const std::string& name : std::vector<std::string>{"", "..", ".", "../x", "a/b", "/etc/passwd", "a\\b", ".hidden", "x\ny",
                           std::string("nul\0x", 5), std::string(101, 'a')}) {
    // open returns a reference even for a refused name. The refusal shows in isOpen and in the
    // message of each write, while reads find nothing.
    auto& s = stores.open(name);
    EXPECT_FALSE(s.isOpen()) << name;
    Status st = s.put("k", 1);
    EXPECT_FALSE(st.ok()) << name;
    EXPECT_NE(st.message().find("refused store name"), std::string::npos) << st.message();
    EXPECT_FALSE(s.get("k").has_value());
  }
  std::vector<std::filesystem::path> files;
  // At most an empty "stores" folder may have appeared; a refused name must create no file, inside
  // it or elsewhere.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) files.push_back(e.path());
  EXPECT_TRUE(files.empty() || (files.size() == 1 && files[0].filename() == "stores"));
}

TEST_F(StoresTest, StoreThatCannotOpenFailsWritesWithReason) {
  // A regular file under this name keeps the folder from being created, so even a good store name
  // cannot be opened.
  std::ofstream(dir.path() / "stores") << "a file where the folder of stores goes";
  Stores stores(dir.path());
  auto& s = stores.open("pubEU");
  EXPECT_FALSE(s.isOpen());
  Status st = s.put("level", 1);
  EXPECT_FALSE(st.ok());
  EXPECT_FALSE(st.message().empty());
  EXPECT_FALSE(s.get("level").has_value());
}

TEST_F(StoresTest, DatabaseRunsInWriteAheadMode) {
  { Stores(dir.path()).open("pubEU").put("k", 1); }
  // The journal mode "wal" is recorded in the database file, so a separate connection sees what
  // the store has set.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "stores" / "pubEU.sqlite3").c_str(), &db), SQLITE_OK);
  std::string mode;
  sqlite3_exec(
      db, "PRAGMA journal_mode",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        // Any other value would make sqlite3_exec stop with SQLITE_ABORT.
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(mode, "wal");
}

}  // namespace
}  // namespace fry::store
