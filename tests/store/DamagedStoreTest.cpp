// Stores that are damaged, of another shape, in the way, or not writable: the game keeps going
// and never loses what is stored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "runtime/store/Stores.h"
#include "tests/support/TempDir.h"

namespace fry::store {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The stream closes on return, so the bytes are in the file before a store opens it.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Creates the database when the file is missing. The ASSERT macros return from the enclosing
// function, which therefore has to be void, and they end this helper without ending the test that
// called it.
void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The seed is fixed, so each run plants the same bytes. The shift by 16 takes higher bits of the
// state, because the low bits of such a generator repeat after a short cycle.
std::string randomBytes(std::size_t n) {
  std::string s(n, '\0');
  unsigned x = 12345;
  for (auto& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
  return s;
}

// A store of ours with one answer, closed.
void plantGoodStore(const fs::path& file) {
  // Stores takes the root folder and keeps its files at root/stores/name.sqlite3, so the root is
  // two levels up and the name is the file's stem.
  Stores stores(file.parent_path().parent_path());
  ASSERT_TRUE(stores.open(file.stem().string()).put("level", json{{"int_agree", 1}}));
}

// Finds what was moved aside: entries in the same folder whose names begin with the stem and
// ".damaged-", for example "pubEU.damaged-" plus any ending.
std::vector<fs::path> damagedBeside(const fs::path& file) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(file.parent_path()))
    if (e.path().filename().string().rfind(file.stem().string() + ".damaged-", 0) == 0) out.push_back(e.path());
  return out;
}

// One kind of damage. The function gets a path where nothing exists yet, in a folder that does,
// and has to leave something there that can't be used as a store.
struct Planted {
  const char* name;
  std::function<void(const fs::path& file)> plant;
};

// The rows go from unreadable bytes, through valid databases of the wrong shape, to entries that
// aren't regular files. The header row is 16 + 84 = 100 bytes, the length of an SQLite file
// header, with no more of the first page behind it.
const std::vector<Planted> kDamaged = {
    {"random bytes", [](const fs::path& f) { writeBytes(f, randomBytes(8192)); }},
    {"zeros", [](const fs::path& f) { writeBytes(f, std::string(8192, '\0')); }},
    {"truncated",
     [](const fs::path& f) {
       plantGoodStore(f);
       // Keeps the first 4196 bytes, so the file still starts like a database but lacks the rest.
       fs::resize_file(f, 4096 + 100);
     }},
    {"header only", [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + randomBytes(84)); }},
    {"missing column", [](const fs::path& f) { runSql(f, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL)"); }},
    {"no primary key", [](const fs::path& f) { runSql(f, "CREATE TABLE entries(key TEXT, value TEXT)"); }},
    {"view for the table",
     [](const fs::path& f) {
       // The view has the right name and columns, so a check by name and columns alone would
       // accept it.
       runSql(f, "CREATE TABLE t(key TEXT PRIMARY KEY, value TEXT); CREATE VIEW entries AS SELECT * FROM t");
     }},
    {"folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
    {"pipe in its place", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
};

TEST(DamagedStore, IsMovedAsideOnceAndAFreshStoreKeepsTheNewAnswers) {
  for (const auto& row : kDamaged) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    const fs::path file = dir.path() / "stores" / "pubEU.sqlite3";
    fs::create_directories(file.parent_path());
    row.plant(file);
    std::vector<std::string> logged;
    {
      // The block closes this store before the checks below, so the second one reads what reached
      // the disk.
      Stores stores(dir.path(), [&](const std::string& line) { logged.push_back(line); });
      auto& s = stores.open("pubEU");
      ASSERT_TRUE(s.isOpen()) << s.openError();
      EXPECT_FALSE(s.isReadOnly());
      EXPECT_FALSE(s.get("level").has_value());
      ASSERT_TRUE(s.put("level", json{{"int_agree", 1}}));
      stores.open("pubEU");  // a second use logs nothing more
    }
    // One line for the repair, although the store was opened twice.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("damaged"), std::string::npos) << logged[0];
    EXPECT_EQ(damagedBeside(file).size(), 1u);
    // The next start finds the answers and nothing to repair.
    logged.clear();
    Stores again(dir.path(), [&](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(again.open("pubEU").get("level"), (json{{"int_agree", 1}}));
    EXPECT_TRUE(logged.empty());
  }
}

TEST(DamagedStore, LookingOnlyChangesNothing) {
  for (const auto& row : kDamaged) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    const fs::path file = dir.path() / "stores" / "pubEU.sqlite3";
    fs::create_directories(file.parent_path());
    row.plant(file);
    // Inspect mode must report the damage through openError and leave the entry where it is, while
    // the default mode would move it aside.
    KeyValueStore s(file, OpenMode::Inspect);
    EXPECT_FALSE(s.isOpen());
    EXPECT_FALSE(s.openError().empty());
    EXPECT_TRUE(damagedBeside(file).empty());
    // symlink_status looks at the entry itself, so the folder and the pipe count as present
    // without being opened.
    EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
  }
}

TEST(DamagedStore, AStoreThatIsFineIsNotTouched) {
  test::TempDir dir;
  const fs::path file = dir.path() / "stores" / "pubEU.sqlite3";
  fs::create_directories(file.parent_path());
  plantGoodStore(file);
  KeyValueStore s(file);
  // An empty note means that opening had nothing to repair or report.
  EXPECT_TRUE(s.openNote().empty());
  EXPECT_EQ(s.get("level"), (json{{"int_agree", 1}}));
  EXPECT_TRUE(damagedBeside(file).empty());
}

TEST(DamagedStore, ADatabaseWithoutOurTableGetsIt) {
  test::TempDir dir;
  const fs::path file = dir.path() / "pubEU.sqlite3";
  writeBytes(file, "");  // an empty file is an empty database
  KeyValueStore s(file);
  EXPECT_TRUE(s.openNote().empty());
  EXPECT_TRUE(s.put("k", 1));
}

// Runs `check` in a child that cannot write what root planted (as nobody when we are root,
// since root writes read-only files anyway); returns what the child said was wrong.
std::string inAnotherProcessWithoutWriteAccess(const std::function<std::string()>& check) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string problem;
    // The group is changed first, because after giving up root the process may no longer change
    // it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) problem = "cannot become nobody";
    if (problem.empty()) problem = check();
    if (write(fds[1], problem.data(), problem.size()) < 0) _exit(2);
    // _exit skips the exit handlers, static destructors and buffered output that the child
    // inherited from the test program.
    _exit(0);
  }
  // The parent has to close its own write end, or the read loop would never see the end of the
  // data.
  close(fds[1]);
  std::string said;
  char buf[512];
  // Reads to the end before waiting for the child: a child blocked on a full pipe would otherwise
  // never exit.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // This also catches a child ended by a signal, which could not write its complaint.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += " (the child failed)";
  return said;
}

// A child writes and ends without closing anything, as a killed run does: the write waits in the log.
void writeAndDie(const fs::path& file, const json& level) {
  pid_t pid = fork();
  if (pid == 0) {
    // The store is never deleted and _exit runs no handlers, so nothing closes the database and
    // the write stays in the "-wal" file. The exit code tells the parent whether the write
    // succeeded.
    auto* store = new KeyValueStore(file);
    _exit(store->put("level", level) ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Callers rely on a log being left behind; without one their cases would prove nothing.
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));
}

// Permissions for the folder and the file, in octal. 0555 lets a folder be listed and entered but
// not changed, and 0444 lets a file be read but not written.
struct NotWritable {
  const char* name;
  mode_t folderMode, fileMode;
  bool leaveLog;  // a write-ahead log left by a killed run
};

TEST(ReadOnlyStore, AnswersAreReadAndWritesFailWithoutLosingThem) {
  const std::vector<NotWritable> rows = {
      {"read-only folder", 0555, 0644, false},
      {"read-only file", 0755, 0444, false},
      {"both", 0555, 0444, false},
      {"read-only folder after a kill", 0555, 0644, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    const fs::path stores = dir.path() / "stores", file = stores / "pubEU.sqlite3";
    fs::create_directories(stores);
    plantGoodStore(file);
    if (row.leaveLog) writeAndDie(file, json{{"int_agree", 1}, {"int_age", 40}});
    // After a kill the age of 40 is in the log, so reading the main file alone would miss it.
    const json expected = row.leaveLog ? json{{"int_agree", 1}, {"int_age", 40}} : json{{"int_agree", 1}};
    // The child may run as another user and must be able to pass through the temporary folder to
    // reach the store.
    chmod(dir.path().c_str(), 0755);
    chmod(file.c_str(), row.fileMode);
    chmod(stores.c_str(), row.folderMode);
    std::string problem = inAnotherProcessWithoutWriteAccess([&]() -> std::string {
      std::vector<std::string> logged;
      Stores s(dir.path(), [&](const std::string& line) { logged.push_back(line); });
      auto& store = s.open("pubEU");
      if (!store.isOpen()) return "not open: " + store.openError();
      if (!store.isReadOnly()) return "not read-only";
      if (store.get("level") != expected) return "answers not read: " + store.get("level").value_or("none").dump();
      // Tries to overwrite the stored answers; the check after the child ends confirms that they
      // survived.
      if (store.put("level", json{{"int_agree", nullptr}})) return "a write succeeded";
      if (logged.size() != 1) return "logged " + std::to_string(logged.size()) + " lines";
      return "";
    });
    EXPECT_EQ(problem, "");
    // Write access is restored before the last check, which opens the store in the default mode.
    chmod(stores.c_str(), 0755);
    chmod(file.c_str(), 0644);
    EXPECT_TRUE(damagedBeside(file).empty());
    EXPECT_EQ(KeyValueStore(file).get("level"), expected);
  }
}

// What a store logged, counted by kind: its writes failing, and working again.
struct WriteLines {
  int failing = 0, again = 0, other = 0;
  explicit WriteLines(const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
      // The order of these tests matters: the failing line also contains "writes work again", so
      // testing for that first would count it as a recovery.
      if (l.find("not logged until writes work again") != std::string::npos) ++failing;
      else if (l.find("writes work again") != std::string::npos) ++again;
      else ++other;
    }
  }
  std::string text() const {
    return std::to_string(failing) + " failing, " + std::to_string(again) + " again, " + std::to_string(other) +
           " other";
  }
};

// A store whose writes start failing mid-run (here the process may not grow files, as with a
// full disk) says so once, keeps quiet while saves keep failing, and once when they work again.
TEST(StoreWriteLog, OneLineWhenWritesFailAndOneWhenTheyWorkAgain) {
  test::TempDir dir;
  // The file size limit applies to a whole process, so it is set in a child and can't disturb
  // other tests.
  pid_t pid = fork();
  if (pid == 0) {
    // Going over the limit raises SIGXFSZ, which ends the process by default. When ignored, the
    // write fails with an error that the store can report.
    signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> logged;
    Stores s(dir.path(), [&](const std::string& line) { logged.push_back(line); });
    auto& store = s.open("pubEU");
    const std::string big(256 * 1024, 'x');
    // Each check is joined to this flag, so after a failure the later steps are skipped and the
    // exit code reports it.
    bool ok = store.put("level", json{{"int_agree", 1}}).ok() && logged.empty();
    // Only the soft limit is lowered, to 64 KiB, well under the 256 KiB value. The hard limit
    // stays unlimited so that the soft one can be raised again later.
    rlimit small{64 * 1024, RLIM_INFINITY};
    ok = ok && setrlimit(RLIMIT_FSIZE, &small) == 0;
    for (int i = 0; i < 5; ++i) ok = ok && !store.put("big", big).ok();
    ok = ok && store.writesFailing();
    WriteLines whileFailing(logged);
    ok = ok && whileFailing.failing == 1 && whileFailing.again == 0 && whileFailing.other == 0;
    ok = ok && logged.size() == 1 && logged[0].find("store pubEU") != std::string::npos &&
         logged[0].find("\"big\" not written") != std::string::npos;
    rlimit any{RLIM_INFINITY, RLIM_INFINITY};
    ok = ok && setrlimit(RLIMIT_FSIZE, &any) == 0;
    // Three good writes may add one line between them. The last one stores 40 + 2 = 42, the age
    // the parent reads back.
    for (int i = 0; i < 3; ++i) ok = ok && store.put("level", json{{"int_agree", 1}, {"int_age", 40 + i}}).ok();
    WriteLines after(logged);
    ok = ok && after.failing == 1 && after.again == 1 && after.other == 0 && !store.writesFailing();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(KeyValueStore(dir.path() / "stores" / "pubEU.sqlite3").get("level"), (json{{"int_agree", 1}, {"int_age", 42}}));
}

// A store opened read-only has said so once; its failed saves add nothing. When the folder and
// file are set right during the run, the next save reopens it for writing, is kept, and says so once.
TEST(ReadOnlyStore, QuietWhileSavesFailAndWrittenOnceTheFolderIsSetRight) {
  test::TempDir dir;
  const fs::path stores = dir.path() / "stores", file = stores / "pubEU.sqlite3";
  fs::create_directories(stores);
  plantGoodStore(file);
  chmod(dir.path().c_str(), 0755);
  chmod(file.c_str(), 0444);
  chmod(stores.c_str(), 0555);
  // Two pipes, one in each direction: the child reports that its read-only checks are done, then
  // waits while the parent changes the permissions.
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(toChild[1]);
    close(toParent[0]);
    std::string problem;
    // A problem is noted rather than ending the child, so that it still takes part in the exchange
    // below and the parent is not left without its byte.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) problem = "cannot become nobody";
    std::vector<std::string> logged;
    Stores s(dir.path(), [&](const std::string& line) { logged.push_back(line); });
    auto& store = s.open("pubEU");
    if (problem.empty() && !store.isReadOnly()) problem = "not read-only";
    for (int i = 0; problem.empty() && i < 4; ++i)
      if (store.put("level", json{{"int_agree", 1}, {"int_iba", 0}})) problem = "a write succeeded";
    if (problem.empty() && store.remove("level")) problem = "a remove succeeded";
    if (problem.empty() && logged.size() != 1) problem = "logged " + WriteLines(logged).text() + " while failing";
    char go = 0;
    // Sends one byte and then blocks until the parent answers, so the next save can't come before
    // the permissions change.
    if (write(toParent[1], "w", 1) != 1 || read(toChild[0], &go, 1) != 1) problem += " (no word from the parent)";
    if (problem.empty()) {
      if (auto st = store.put("level", json{{"int_agree", 1}, {"int_iba", 0}}); !st) problem = "not written: " + st.message();
      else if (store.isReadOnly()) problem = "still read-only";
      else if (!store.put("other", 1)) problem = "a second write failed";
      // Counts the whole run: one other line from opening read-only, one for the recovery, and
      // none for the failed saves in between.
      WriteLines lines(logged);
      if (problem.empty() && (lines.again != 1 || lines.failing != 0 || lines.other != 1))
        problem = "logged " + lines.text() + " after the fix";
    }
    if (write(toParent[1], problem.data(), problem.size()) < 0) _exit(2);
    _exit(0);
  }
  // Each side closes the ends it does not use, so that a read ends if the other process dies.
  close(toChild[0]);
  close(toParent[1]);
  char step = 0;
  // Takes the child's single byte off the pipe, so that it does not end up in the complaint read
  // later.
  ASSERT_EQ(read(toParent[0], &step, 1), 1);
  // The child may be running as another user, so the folder and the file are opened to everyone
  // and not just to their owner.
  chmod(stores.c_str(), 0777);
  chmod(file.c_str(), 0666);
  ASSERT_EQ(write(toChild[1], "g", 1), 1);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = read(toParent[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  close(toParent[0]);
  close(toChild[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(said, "");
  EXPECT_EQ(KeyValueStore(file).get("level"), (json{{"int_agree", 1}, {"int_iba", 0}}));
  EXPECT_TRUE(damagedBeside(file).empty());
}

TEST(StoreExit, AStoreLeftOpenIsClosedAtExitSoItsLogIsFoldedBack) {
  test::TempDir dir;
  const fs::path file = dir.path() / "pubEU.sqlite3";
  // Starts from a log left by a killed run, so the store opened next has something to fold back.
  writeAndDie(file, json{{"int_agree", 1}});
  int status = 0;
  pid_t pid = -1;
  pid = fork();
  if (pid == 0) {
    auto* leaked = new KeyValueStore(file);  // as a process-wide service is
    // Unlike _exit, std::exit runs the exit handlers and static destructors. The object is never
    // deleted, so the closing has to happen there.
    std::exit(leaked->put("level", json{{"int_agree", 2}}) ? 0 : 1);
  }
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // SQLite removes the log when the last connection closes in order, so its absence shows that the
  // store was closed.
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_EQ(KeyValueStore(file).get("level"), (json{{"int_agree", 2}}));
}

}  // namespace
}  // namespace fry::store
