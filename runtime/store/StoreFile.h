#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace fry::store {
class KeyValueStore;
}

namespace fry::store::detail {

// What a look at an open store file found.
enum class Verdict {
  Fine,
  Damaged,      // not a database, corrupt, or a table of another shape: not ours to keep using
  NotWritable,  // can be read (perhaps) but not written: folder or file of another owner, read-only
  Failed,       // anything else (busy, out of memory, disk errors)
};

struct Finding {
  Verdict verdict = Verdict::Fine;
  std::string reason;
  bool hasTable = false;
};

// The verdict for an SQLite result code (and the connection's message).
Finding classify(sqlite3* db, int rc, std::string_view what);
// Integrity and shape: "entries" must be a table keyed by its "key" column with a "value" column.
// A database without the table is fine (hasTable false).
Finding checkStore(sqlite3* db);
// "file:" URI of a path with the given query ("mode=ro").
std::string fileUri(const std::filesystem::path& file, std::string_view query);
// Renames a store file (and its -wal and -shm files) to "<stem>.damaged-<local time><ext>"
// beside it; the new name, or nullopt with *error.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string* error);

// Stores open in this process, closed by an exit handler if their owners never close them.
void registerOpen(KeyValueStore* store);
void unregisterOpen(KeyValueStore* store);

}  // namespace fry::store::detail
