/*
 * Helps a store open and close its file: it sorts SQLite errors into verdicts, checks that a
 * database has the expected table, builds file URIs and moves a damaged file out of the way. The
 * verdict from classify or checkStore steers the caller, which may go on, fall back to reading or
 * start afresh. A locked set of open stores is shared by registerOpen, unregisterOpen and the exit
 * handler that closes whatever is still open.
 */
#include "runtime/store/StoreFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>

#include "runtime/store/KeyValueStore.h"

namespace fry::store::detail {
namespace {

std::string message(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

std::string localStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

struct OpenStores {
  std::mutex mutex;
  std::set<KeyValueStore*> stores;
};

// Never destroyed: the exit handler may run after other statics are gone.
OpenStores& openStores() {
  static auto* open = new OpenStores();
  return *open;
}

void closeEveryStore() {
  auto& open = openStores();
  std::set<KeyValueStore*> left;
  {
    std::lock_guard lock(open.mutex);
    // Works on a copy with the lock released: close() calls unregisterOpen, which takes the same
    // mutex and erases from the set, so holding on would deadlock and break the loop.
    left = open.stores;
  }
  for (KeyValueStore* store : left) store->close();
}

}  // namespace

Finding classify(sqlite3* db, int rc, std::string_view what) {
  Finding f;
  // The message comes from the connection, so classify must run before the caller closes it.
  f.reason = std::string(what) + ": " + message(db, rc);
  // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_VTAB is
  // 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
  switch (rc & 0xff) {
    case SQLITE_OK: f.verdict = Verdict::Fine; break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: f.verdict = Verdict::Damaged; break;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_FULL: f.verdict = Verdict::NotWritable; break;
    default: f.verdict = Verdict::Failed; break;
  }
  return f;
}

Finding checkStore(sqlite3* db) {
  std::string integrity;
  int rc = sqlite3_exec(
      db, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        // quick_check gives the single row "ok" for a sound file and otherwise one row per
        // problem, joined here into one text.
        if (!text.empty()) text += "; ";
        text += values[0] ? values[0] : "";
        return 0;
      },
      &integrity, nullptr);
  if (rc != SQLITE_OK) return classify(db, rc, "cannot read the store");
  if (integrity != "ok") return {Verdict::Damaged, "damaged: " + integrity.substr(0, 200)};

  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'entries'", -1, &s, nullptr);
  if (rc != SQLITE_OK) return classify(db, rc, "cannot read the store");
  std::string type;
  if (sqlite3_step(s) == SQLITE_ROW)
    if (const auto* t = sqlite3_column_text(s, 0)) type = reinterpret_cast<const char*>(t);
  sqlite3_finalize(s);
  // Nothing named "entries" yet, as in a new file; hasTable is not set, and a read-write open
  // creates the table next.
  if (type.empty()) return {};
  if (type != "table") return {Verdict::Damaged, "\"entries\" is a " + type + ", not a table"};

  bool keyIsTheKey = false, hasValue = false;
  int keyColumns = 0;
  rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('entries')", -1, &s, nullptr);
  if (rc != SQLITE_OK) return classify(db, rc, "cannot read the store");
  while (sqlite3_step(s) == SQLITE_ROW) {
    const auto* n = sqlite3_column_text(s, 0);
    std::string name = n ? reinterpret_cast<const char*>(n) : "";
    // pk is the column's place in the primary key, counted from 1, or 0 outside it. A key made of
    // (key, value) gives 1 and 2, so keyColumns is 2 and the table is rejected, because replacing
    // by key alone would not work. Extra columns outside the key are accepted.
    int pk = sqlite3_column_int(s, 1);
    if (pk > 0) ++keyColumns;
    if (name == "key" && pk == 1) keyIsTheKey = true;
    if (name == "value") hasValue = true;
  }
  sqlite3_finalize(s);
  if (!keyIsTheKey || keyColumns != 1 || !hasValue)
    return {Verdict::Damaged, "table \"entries\" has another shape (a \"key\" primary key and a \"value\" are needed)"};
  Finding fine;
  fine.hasTable = true;
  return fine;
}

std::string fileUri(const std::filesystem::path& file, std::string_view query) {
  std::string uri = "file:";
  // Characters such as '?', '#' and '%' have a meaning in a URI, so they are escaped: "/my
  // games/a" with "mode=ro" becomes "file:/my%20games/a?mode=ro". The unsigned type keeps bytes
  // above 0x7f to two hex digits.
  for (unsigned char c : file.string()) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                 c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  if (!query.empty()) uri += "?" + std::string(query);
  return uri;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string* error) {
  namespace fs = std::filesystem;
  const std::string base = file.stem().string() + ".damaged-" + localStamp();
  fs::path target;
  std::error_code ec;
  // Two moves within one second share a stamp, so a taken name gets "-2", then "-3" and so on;
  // rename would otherwise replace the earlier copy. symlink_status makes a dangling link count as
  // taken.
  for (int n = 1;; ++n) {
    target = file.parent_path() / (base + (n > 1 ? "-" + std::to_string(n) : "") + file.extension().string());
    if (!fs::exists(fs::symlink_status(target, ec))) break;
    if (n > 100) {
      if (error) *error = "no free name beside " + file.string();
      return std::nullopt;
    }
  }
  fs::rename(file, target, ec);
  if (ec) {
    if (error) *error = "cannot move " + file.string() + " aside: " + ec.message();
    return std::nullopt;
  }
  // The log belongs to the damaged file; the shared-memory index is rebuilt from it.
  fs::rename(fs::path(file.string() + "-wal"), fs::path(target.string() + "-wal"), ec);
  // A leftover log or index must not stay under the old name, where the fresh store would meet it.
  // Either may be absent, so errors from here on are ignored.
  fs::remove(fs::path(file.string() + "-shm"), ec);
  return target;
}

void registerOpen(KeyValueStore* store) {
  static std::once_flag handler;
  // The handler is installed once, with the first store that opens; a program that opens none has
  // no exit work.
  std::call_once(handler, [] { std::atexit(closeEveryStore); });
  auto& open = openStores();
  std::lock_guard lock(open.mutex);
  open.stores.insert(store);
}

void unregisterOpen(KeyValueStore* store) {
  auto& open = openStores();
  std::lock_guard lock(open.mutex);
  open.stores.erase(store);
}

}  // namespace fry::store::detail
