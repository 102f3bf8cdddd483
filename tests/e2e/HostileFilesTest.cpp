// The built game on planted files: damaged and read-only stores. A parent answers the forms once.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "game/privacy/PrintConsent.h"
#include "runtime/net/Json.h"
#include "tests/e2e/GameRun.h"

namespace frybloom::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kAnswerTheForms = {"--autoplay", "--with-services", "--until", "start"};
// A start that would show the forms again shows them within its first second.
const std::vector<std::string> kStartAgain = {"--with-services", "--seconds", "8"};

// Serves a plant's folder as well as a finished run's, since start uses one folder as both run and
// device.
fs::path storeIn(const fs::path& runFolder) { return runFolder / "data" / "stores" / "pubEU.sqlite3"; }

// sqlite3_open creates a missing file, so this also makes a new store with whatever tables the
// text asks for.
void sql(const fs::path& file, const char* text) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, text, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// An unreadable store is recorded as a failure but does not stop the test; text that is not JSON
// gives a null value.
nlohmann::json answers(const fs::path& runFolder) {
  StoredConsent stored = readStoredConsent(runFolder / "data");
  EXPECT_TRUE(stored.readable) << stored.error;
  return fry::net::parseJson(stored.json).value_or(nlohmann::json());
}

int damagedCopies(const fs::path& runFolder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(storeIn(runFolder).parent_path()))
    n += e.path().filename().string().rfind("pubEU.damaged-", 0) == 0;
  return n;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The path is captured by value because the plant runs after this function has returned. A folder
// is visited before its contents, so it exists by the time its files are copied.
GameRun::Plant copyOf(const fs::path& runFolder) {
  return [runFolder](const fs::path& folder) {
    // The files only: a pipe set aside as damaged is no file to copy.
    for (const auto& e : fs::recursive_directory_iterator(runFolder / "data")) {
      fs::path to = folder / "data" / fs::relative(e.path(), runFolder / "data");
      if (e.is_directory()) fs::create_directories(to);
      else if (e.is_regular_file()) fs::copy_file(e.path(), to);
    }
  };
}

struct DamagedKind {
  const char* name;
  std::function<void(const fs::path& store)> plant;
};

class DamagedConsentStore : public ::testing::TestWithParam<DamagedKind> {};

// The first run starts on the planted damage: it must report it once, set one copy aside, ask the
// forms and store the answers. The second run starts on a copy of all that, the set-aside file
// included, and must neither ask nor mention damage again.
TEST_P(DamagedConsentStore, IsSetAsideTheNewAnswersAreKeptAndTheFormsComeOnce) {
  GameRun first = GameRun::start(kAnswerTheForms, {}, 240, [](const fs::path& folder) {
    fs::create_directories(storeIn(folder).parent_path());
    GetParam().plant(storeIn(folder));
  });
  ASSERT_EQ(first.status, 0) << first.stderrText;
  EXPECT_TRUE(first.saidAnywhere("consent form:")) << first.stderrText;
  EXPECT_EQ(count(first.stderrText, "pubEU.sqlite3 was damaged"), 1u) << first.stderrText;
  EXPECT_EQ(damagedCopies(first.folder), 1);
  EXPECT_EQ(answers(first.folder).value("int_agree", 0), 1) << answers(first.folder);
  // The answers survive the exit in the store file itself, not only in its log.
  EXPECT_FALSE(fs::exists(storeIn(first.folder).string() + "-wal"));

  GameRun second = GameRun::start(kStartAgain, {}, 120, copyOf(first.folder));
  EXPECT_FALSE(second.saidAnywhere("consent form:")) << "the forms came twice:\n" << second.stderrText;
  EXPECT_FALSE(second.saidAnywhere("damaged")) << second.stderrText;
}

// The kinds fail at different depths: bytes that are no database, valid databases with the wrong
// table, and things that are not files at all. Opening a pipe can block until someone writes to
// it, in which case the run is killed after 240 seconds and its status is not 0. The names become
// part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedConsentStore,
    ::testing::Values(
        DamagedKind{"RandomBytes", [](const fs::path& f) { std::ofstream(f) << std::string(5000, '\x9c'); }},
        DamagedKind{"Zeros", [](const fs::path& f) { std::ofstream(f) << std::string(8192, '\0'); }},
        DamagedKind{"ViewForTheTable",
                    [](const fs::path& f) {
                      // A view can be read like the expected table, but SQLite refuses to write to
                      // it, so a check that only reads would not notice.
                      sql(f, "CREATE TABLE t(key TEXT PRIMARY KEY, value TEXT); CREATE VIEW entries AS SELECT * FROM t");
                    }},
        DamagedKind{"NoPrimaryKey", [](const fs::path& f) { sql(f, "CREATE TABLE entries(key TEXT, value TEXT)"); }},
        DamagedKind{"Folder", [](const fs::path& f) { fs::create_directories(f); }},
        DamagedKind{"Fifo", [](const fs::path& f) { mkfifo(f.c_str(), 0644); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the second game as another user, because root can write despite the permission bits. The
// stored answers must be used without asking again and be unchanged afterwards.
TEST(ReadOnlyConsentStore, TheStoredAnswersAreUsedAndNothingIsLost) {
  GameRun first = GameRun::start(kAnswerTheForms);
  ASSERT_EQ(first.status, 0) << first.stderrText;
  const nlohmann::json stored = answers(first.folder);
  ASSERT_EQ(stored.value("int_agree", 0), 1) << stored;

  GameRun second = GameRun::start(
      kStartAgain, {}, 120,
      [&](const fs::path& folder) {
        // The copy has to come first; once the bits are set, nothing more can be added to the
        // folder without root's rights.
        copyOf(first.folder)(folder);
        fs::permissions(storeIn(folder), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The folder is closed as well as the file, since SQLite creates its journal files beside
        // the database.
        fs::permissions(storeIn(folder).parent_path(), fs::perms::all & ~fs::perms::owner_write &
                                                           ~fs::perms::group_write & ~fs::perms::others_write);
      },
      true);
  EXPECT_TRUE(second.saidAnywhere("using it read-only")) << second.stderrText;
  EXPECT_FALSE(second.saidAnywhere("consent form:")) << "the forms came twice:\n" << second.stderrText;
  // Opened again before the store is read here, and so that the cleanup can delete the files in
  // it.
  fs::permissions(storeIn(second.folder).parent_path(), fs::perms::all);
  EXPECT_EQ(answers(second.folder), stored);
}

// Having no answers yet is a normal result with status 0; only a store that exists but cannot be
// read gives status 1 and a message.
TEST(PrintConsentCommand, TellsNoAnswersFromAStoreThatCannotBeRead) {
  GameRun none = GameRun::start({"--print-consent"});
  EXPECT_EQ(none.status, 0) << none.stderrText;
  GameRun unreadable = GameRun::start({"--print-consent"}, {}, 60, [](const fs::path& folder) {
    fs::create_directories(storeIn(folder).parent_path());
    std::ofstream(storeIn(folder)) << "not a database at all, and longer than its header would be";
  });
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_TRUE(unreadable.saidAnywhere("consent answers cannot be read")) << unreadable.stderrText;
}

// The game's assets as links into the source tree, with the English language file replaced.
GameRun::Plant assetsWithLanguageFile(const std::function<void(const fs::path& file)>& plant) {
  return [plant](const fs::path& folder) {
    const fs::path source = FRY_SOURCE_ASSETS, assets = folder / "assets";
    fs::create_directories(assets / "lang");
    // "lang" is left out because it has to be a real folder: through a link, the changes below
    // would land in the source tree.
    for (const auto& e : fs::directory_iterator(source))
      if (e.path().filename() != "lang") fs::create_directory_symlink(e.path(), assets / e.path().filename());
    for (const auto& e : fs::directory_iterator(source / "lang"))
      fs::create_symlink(e.path(), assets / "lang" / e.path().filename());
    const fs::path english = assets / "lang" / "TranslateClass_EN.txt";
    // Removes the link, not the file it points to. It must go before the plant runs, or writing to
    // this path would follow the link and overwrite the source file.
    fs::remove(english);
    plant(english);
  };
}

// The last field is the part of the message that tells this kind of damage from the others.
struct LanguageFileCase {
  const char* name;
  std::function<void(const fs::path& file)> plant;
  const char* said;
};

TEST(PlantedLanguageFile, FallsBackAsAMissingOneDoesAndNamesTheFile) {
  const std::vector<LanguageFileCase> rows = {
      {"pipe", [](const fs::path& f) { mkfifo(f.c_str(), 0644); }, "is not a regular file"},
      {"folder", [](const fs::path& f) { fs::create_directories(f); }, "is a folder"},
      {"300 MB", [](const fs::path& f) {
         std::ofstream(f) << "IDS_TR_PLAY=play\r\n";
         // 300u << 20 is 314,572,800 bytes, nearly all of it a hole after the one real line.
         fs::resize_file(f, 300u << 20);  // sparse: no disk is used
       }, "more than the"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // "{RUN}" becomes the run's folder, which is also the folder the plant receives, so the game
    // finds the planted assets there.
    GameRun run = GameRun::start({"--seconds", "4"}, {"LANGUAGE=en", "LANG=en_GB.UTF-8", "FRYBLOOM_ASSETS={RUN}/assets"}, 120,
                                 [&](const fs::path& folder) { assetsWithLanguageFile(row.plant)(folder); });
    // Checked before the status, so a hang is named as such and not reported as status 137.
    ASSERT_FALSE(run.timedOut) << "the game hung on the planted file";
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(run.saidAnywhere("TranslateClass_EN.txt")) << run.stderrText;
    EXPECT_TRUE(run.saidAnywhere(row.said)) << run.stderrText;
  }
}

}  // namespace
}  // namespace frybloom::e2e
