#include "runtime/store/KeyValueStore.h"

#include <sqlite3.h>

namespace fry::store {
namespace {

// Resets a cached statement on every way out of a call.
struct Reset {
  sqlite3_stmt* s;
  ~Reset() {
    if (s) {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  }
};

int bindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file) {
  int rc = sqlite3_open_v2(file.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto failOpen = [this](const std::string& what) {
    openError_ = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    if (getStmt_) sqlite3_finalize(getStmt_);
    if (putStmt_) sqlite3_finalize(putStmt_);
    if (removeStmt_) sqlite3_finalize(removeStmt_);
    getStmt_ = putStmt_ = removeStmt_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
  };
  if (rc != SQLITE_OK) {
    failOpen("cannot open store " + file.string());
    return;
  }
  sqlite3_busy_timeout(db_, 2000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
    failOpen("cannot set up store " + file.string());
    return;
  }
  if (sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1, &getStmt_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)", -1, &putStmt_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &removeStmt_, nullptr) != SQLITE_OK) {
    failOpen("cannot prepare store " + file.string());
  }
}

std::unique_ptr<KeyValueStore> KeyValueStore::unavailable(std::string reason) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  store->openError_ = std::move(reason);
  return store;
}

KeyValueStore::~KeyValueStore() {
  sqlite3_finalize(getStmt_);
  sqlite3_finalize(putStmt_);
  sqlite3_finalize(removeStmt_);
  sqlite3_close(db_);
}

Status KeyValueStore::fail(const char* what) const {
  return Status::failure(std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : openError_));
}

std::optional<nlohmann::json> KeyValueStore::get(std::string_view key) const {
  if (!db_) return std::nullopt;
  Reset reset{getStmt_};
  if (bindText(getStmt_, 1, key) != SQLITE_OK) return std::nullopt;
  if (sqlite3_step(getStmt_) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt_, 0));
  int size = sqlite3_column_bytes(getStmt_, 0);
  if (!text) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(text, text + size, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

Status KeyValueStore::put(std::string_view key, const nlohmann::json& value) {
  if (!db_) return Status::failure(openError_);
  std::string text;
  try {
    text = value.dump();
  } catch (const nlohmann::json::exception& e) {  // a string that is not UTF-8
    return Status::failure(std::string("cannot store value: ") + e.what());
  }
  Reset reset{putStmt_};
  if (bindText(putStmt_, 1, key) != SQLITE_OK || bindText(putStmt_, 2, text) != SQLITE_OK)
    return fail("cannot store value");
  if (sqlite3_step(putStmt_) != SQLITE_DONE) return fail("cannot store value");
  return Status::success();
}

Status KeyValueStore::remove(std::string_view key) {
  if (!db_) return Status::failure(openError_);
  Reset reset{removeStmt_};
  if (bindText(removeStmt_, 1, key) != SQLITE_OK || sqlite3_step(removeStmt_) != SQLITE_DONE)
    return fail("cannot remove value");
  return Status::success();
}

Status KeyValueStore::clear() {
  if (!db_) return Status::failure(openError_);
  if (sqlite3_exec(db_, "DELETE FROM entries", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot clear store");
  return Status::success();
}

std::vector<std::string> KeyValueStore::keys() const {
  std::vector<std::string> out;
  if (!db_) return out;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key FROM entries ORDER BY key", -1, &s, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(s) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (text) out.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  }
  sqlite3_finalize(s);
  return out;
}

}  // namespace fry::store
