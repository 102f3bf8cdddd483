/*
 * Keeps JSON values as text in a single SQLite table and carries on in a reduced way when the file
 * cannot be used as wanted. Opening ends in one of four states: read-write, read-only, a fresh
 * file after a damaged one was moved aside, or no connection, with the reason kept in openError_
 * or openNote_. Reads then answer with nothing when there is no connection, while put(), remove()
 * and clear() check the connection, try to get out of read-only use, run their SQL and pass the
 * result through written(). The connection is opened without SQLite's own mutex, so two threads
 * must not use one store at the same time.
 */
#include "runtime/store/KeyValueStore.h"

#include <sqlite3.h>

#include "runtime/store/StoreFile.h"

namespace fry::store {
namespace {

// Resets a cached statement on every way out of a call.
struct Reset {
  sqlite3_stmt* s;
  ~Reset() {
    if (s) {
      // get() stops at its first row, and a SELECT left there would hold its read transaction open
      // until the next reset.
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  }
};

// SQLITE_TRANSIENT makes SQLite copy the text, so the view may die right after the call. A view
// with a null data pointer binds SQL NULL: it matches no key, and the table's NOT NULL turns it
// down on insert.
int bindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file, OpenMode mode) {
  // Registered only once open; close() returns early without a connection, so the two calls stay
  // paired.
  if (openAt(file, mode)) detail::registerOpen(this);
  else writesFailing_ = true;  // told with openError()
}

// A store with no connection: reads find nothing and writes fail with `reason`. Marking writes as
// failing beforehand keeps those failures out of the log.
std::unique_ptr<KeyValueStore> KeyValueStore::unavailable(std::string reason) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  store->openError_ = std::move(reason);
  store->writesFailing_ = true;
  return store;
}

KeyValueStore::~KeyValueStore() { close(); }

void KeyValueStore::close() {
  // A second close does nothing, and a store that failed to open keeps its first reason instead of
  // "store closed".
  if (!db_) return;
  detail::unregisterOpen(this);
  dropConnection();
  openError_ = "store closed";
}

// Statements go first, as sqlite3_close() refuses a connection that still has some. Null pointers
// are fine for all these calls, so this also cleans up after an open that got only part of the
// way; SQLite can hand out a connection even when opening fails.
void KeyValueStore::dropConnection() {
  sqlite3_finalize(getStmt_);
  sqlite3_finalize(putStmt_);
  sqlite3_finalize(removeStmt_);
  getStmt_ = putStmt_ = removeStmt_ = nullptr;
  sqlite3_close(db_);  // the last connection to a file folds its write-ahead log back
  db_ = nullptr;
}

// Needs the table to exist. When one statement fails, those made before it stay in their members
// for dropConnection() to free.
bool KeyValueStore::prepare() {
  return sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1, &getStmt_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)", -1, &putStmt_,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &removeStmt_, nullptr) == SQLITE_OK;
}

// Read-only. With a write-ahead log beside the file (left by a killed run) as an ordinary reader,
// which reads the log too; where that needs a write (no shared-memory file and a folder that
// cannot take one), or when there is no log, the file alone as it stands, so that looking
// creates nothing beside it.
bool KeyValueStore::openReadOnly(const std::filesystem::path& file) {
  std::error_code ec;
  const bool hasLog = std::filesystem::exists(file.string() + "-wal", ec);
  std::vector<const char*> queries{"immutable=1"};
  // The ordinary reader goes first because an immutable open ignores the log and would miss what
  // is in it.
  if (hasLog) queries.insert(queries.begin(), "mode=ro");
  std::string why;
  for (const char* query : queries) {
    int rc = sqlite3_open_v2(detail::fileUri(file, query).c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    detail::Finding f = rc == SQLITE_OK ? detail::checkStore(db_) : detail::classify(db_, rc, "cannot open");
    if (f.verdict == detail::Verdict::Fine) {
      if (f.hasTable) prepare();  // a store without its table reads as empty
      readOnly_ = true;
      return true;
    }
    why = f.reason;
    // Each try must be closed before the next open overwrites db_, or its connection would leak.
    dropConnection();
    if (f.verdict != detail::Verdict::NotWritable) break;
  }
  openError_ = "cannot read store " + file.string() + ": " + why;
  return false;
}

// Read and write: open, check what is there, set up.
detail::Finding KeyValueStore::openReadWrite(const std::filesystem::path& file, bool create) {
  // On any verdict but Fine the connection may be left open, since classify() still reads it;
  // callers then run dropConnection().
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return detail::classify(db_, rc, "cannot open");
  // Waits up to two seconds for another connection's lock before reporting busy.
  sqlite3_busy_timeout(db_, 2000);
  // Checked before the set-up below, which writes to the file.
  detail::Finding f = detail::checkStore(db_);
  if (f.verdict != detail::Verdict::Fine) return f;
  // SQLite quietly opens a write-protected file read-only even when asked for both, so a
  // successful open does not prove that writing works.
  if (sqlite3_db_readonly(db_, "main") == 1) return {detail::Verdict::NotWritable, "the file cannot be written"};
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";
  // With a write-ahead log and NORMAL syncing, a power cut can lose the latest commits but does
  // not corrupt the file.
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return detail::classify(db_, rc, "cannot set up");
  if (!prepare()) return detail::classify(db_, sqlite3_errcode(db_), "cannot prepare");
  return f;
}

// A store used read-only tries read and write again before each write, so answers given after
// a folder or a full disk was set right are kept. Only the file it read is taken: nothing is
// created in its place, and a file that now looks damaged is left alone.
bool KeyValueStore::reopenWritable() {
  // Inspect mode leaves file_ empty, and this test is what keeps such a store read-only.
  if (file_.empty()) return false;
  // The working read-only connection is set aside, not closed, so that a failed attempt can put it
  // back and reads go on as before.
  sqlite3* keptDb = db_;
  sqlite3_stmt *keptGet = getStmt_, *keptPut = putStmt_, *keptRemove = removeStmt_;
  db_ = nullptr;
  getStmt_ = putStmt_ = removeStmt_ = nullptr;
  std::error_code ec;
  // The link itself is looked at, not its target, so a symbolic link in the file's place is not
  // taken.
  const bool there = std::filesystem::is_regular_file(std::filesystem::symlink_status(file_, ec));
  if (there && openReadWrite(file_, false).verdict == detail::Verdict::Fine) {
    sqlite3_finalize(keptGet);
    sqlite3_finalize(keptPut);
    sqlite3_finalize(keptRemove);
    sqlite3_close(keptDb);
    readOnly_ = false;
    return true;
  }
  // Frees whatever the failed attempt left in the members before the kept pointers go back in;
  // with nothing opened it has no effect.
  dropConnection();
  db_ = keptDb;
  getStmt_ = keptGet;
  putStmt_ = keptPut;
  removeStmt_ = keptRemove;
  return false;
}

bool KeyValueStore::openAt(const std::filesystem::path& file, OpenMode mode) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status st = fs::symlink_status(file, ec);
  const bool exists = fs::exists(st);
  if (mode == OpenMode::Inspect) {
    // Looking only: never reopened for writing.
    if (!exists) openError_ = "no store " + file.string();
    else if (!fs::is_regular_file(st)) openError_ = "store " + file.string() + " is not a regular file";
    else return openReadOnly(file);
    return false;
  }

  // Remembered for reopenWritable(), so it is set only past the Inspect branch.
  file_ = file;
  detail::Finding found;
  if (exists && !fs::is_regular_file(st)) found = {detail::Verdict::Damaged, "not a regular file"};
  else found = openReadWrite(file, true);
  if (found.verdict == detail::Verdict::Fine) return true;
  // The file has to be closed before it is reopened read-only or moved aside.
  dropConnection();

  switch (found.verdict) {
    case detail::Verdict::NotWritable:
      if (!openReadOnly(file)) return false;
      openNote_ = "store " + file.string() + " cannot be written (" + found.reason + "); using it read-only";
      writesFailing_ = true;  // the note has said so
      return true;
    case detail::Verdict::Damaged: {
      std::string error;
      // If the damaged file cannot be moved it stays where it is and the store does not open, so
      // nothing is overwritten.
      auto kept = detail::moveAside(file, &error);
      if (!kept) {
        openError_ = "store " + file.string() + " is damaged (" + found.reason + ") and " + error;
        return false;
      }
      // Tried once; whatever goes wrong with the fresh file ends in openError_, with no second
      // move.
      detail::Finding fresh = openReadWrite(file, true);
      if (fresh.verdict != detail::Verdict::Fine) {
        dropConnection();
        openError_ = "cannot start a fresh store " + file.string() + ": " + fresh.reason;
        return false;
      }
      openNote_ = "store " + file.string() + " was damaged (" + found.reason + "); kept as " +
                  kept->filename().string() + " and started afresh";
      return true;
    }
    default:
      openError_ = "cannot open store " + file.string() + ": " + found.reason;
      return false;
  }
}

Status KeyValueStore::fail(const char* what) const {
  return Status::failure(std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : openError_));
}

// Gives nullopt for a missing key, a failed read and text that is not JSON alike. A stored JSON
// null is different: it comes back as a value holding null.
std::optional<nlohmann::json> KeyValueStore::get(std::string_view key) const {
  if (!db_ || !getStmt_) return std::nullopt;
  Reset reset{getStmt_};
  if (bindText(getStmt_, 1, key) != SQLITE_OK) return std::nullopt;
  if (sqlite3_step(getStmt_) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt_, 0));
  // Asked after the text, because fetching the text may convert the value and the byte count must
  // match the result.
  int size = sqlite3_column_bytes(getStmt_, 0);
  if (!text) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(text, text + size, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

Status KeyValueStore::refuseWrite() const { return Status::failure("store is read-only"); }

void KeyValueStore::setLog(std::string name, Log log) {
  name_ = std::move(name);
  log_ = std::move(log);
}

// Says when writes stop working and when they work again, not at every failed save.
Status KeyValueStore::written(std::string_view what, Status status) {
  // Results of ok, failed, failed, ok give two log lines: one at the first failure and one at the
  // recovery. The status goes back to the caller unchanged either way.
  if (status.ok()) {
    if (writesFailing_ && log_) log_(name_ + ": writes work again");
    writesFailing_ = false;
  } else {
    if (!writesFailing_ && log_)
      log_(name_ + ": " + std::string(what) + " (" + status.message() +
           "); later failed writes are not logged until writes work again");
    writesFailing_ = true;
  }
  return status;
}

Status KeyValueStore::put(std::string_view key, const nlohmann::json& value) {
  std::string text;
  try {
    text = value.dump();
  } catch (const nlohmann::json::exception& e) {  // a string that is not UTF-8: the value's fault
    // Returned without written(): a bad value says nothing about the store, so it must not flip
    // writesFailing_.
    Status refused = Status::failure(std::string("cannot store value: ") + e.what());
    if (log_) log_(name_ + ": \"" + std::string(key) + "\" not written (" + refused.message() + ")");
    return refused;
  }
  const std::string what = "\"" + std::string(key) + "\" not written";
  if (!db_) return written(what, Status::failure(openError_));
  if (readOnly_ && !reopenWritable()) return written(what, refuseWrite());
  // Taken after reopenWritable(), which may have replaced and freed the earlier statement.
  Reset reset{putStmt_};
  if (bindText(putStmt_, 1, key) != SQLITE_OK || bindText(putStmt_, 2, text) != SQLITE_OK)
    return written(what, fail("cannot store value"));
  // fail() reads the connection's error text while building the return value, before `reset` goes
  // out of scope and touches the statement.
  if (sqlite3_step(putStmt_) != SQLITE_DONE) return written(what, fail("cannot store value"));
  return written(what, Status::success());
}

Status KeyValueStore::remove(std::string_view key) {
  const std::string what = "\"" + std::string(key) + "\" not removed";
  if (!db_) return written(what, Status::failure(openError_));
  if (readOnly_ && !reopenWritable()) return written(what, refuseWrite());
  Reset reset{removeStmt_};
  // Removing a key that is not there also ends in SQLITE_DONE, so it counts as success.
  if (bindText(removeStmt_, 1, key) != SQLITE_OK || sqlite3_step(removeStmt_) != SQLITE_DONE)
    return written(what, fail("cannot remove value"));
  return written(what, Status::success());
}

Status KeyValueStore::clear() {
  const char* what = "not cleared";
  if (!db_) return written(what, Status::failure(openError_));
  if (readOnly_ && !reopenWritable()) return written(what, refuseWrite());
  // A single DELETE is its own transaction, so either all entries go or none do.
  if (sqlite3_exec(db_, "DELETE FROM entries", nullptr, nullptr, nullptr) != SQLITE_OK)
    return written(what, fail("cannot clear store"));
  return written(what, Status::success());
}

std::vector<std::string> KeyValueStore::keys() const {
  std::vector<std::string> out;
  if (!db_) return out;
  sqlite3_stmt* s = nullptr;
  // Uses a statement of its own, leaving the cached ones alone. Keys come in byte order, so "Z"
  // sorts before "a"; a read-only store without the table fails here and gives an empty list.
  if (sqlite3_prepare_v2(db_, "SELECT key FROM entries ORDER BY key", -1, &s, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(s) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (text) out.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  }
  sqlite3_finalize(s);
  return out;
}

}  // namespace fry::store
