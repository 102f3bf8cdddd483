#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/store/Status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fry::store {
namespace detail {
struct Finding;
}

// How a store file is opened.
enum class OpenMode {
  // The game's own use: a missing file is created; a file that is not a store of ours
  // (not a database, damaged, a table of another shape, a folder or pipe in its place) is
  // moved aside as "<name>.damaged-<time>.sqlite3" and a fresh store starts; a store that
  // can be read but not written opens read-only.
  Repair,
  // Looking only: nothing is created, moved or written; any fault leaves the store closed
  // with the reason.
  Inspect,
};

// One named local store: JSON values by text key, in one SQLite file. Every put, remove or
// clear is its own transaction, committed before the call returns (WAL, synchronous=NORMAL:
// a killed process keeps every committed write). Keys and values are always bound
// parameters. Used from one thread at a time. Every store still open when the process exits
// normally is closed then, so its write-ahead log is folded back into the file.
class KeyValueStore {
 public:
  using Log = std::function<void(const std::string& line)>;

  // A store that cannot be opened still exists: reads find nothing, writes fail with the
  // reason; see openError().
  explicit KeyValueStore(const std::filesystem::path& file, OpenMode mode = OpenMode::Repair);
  // A store that never opens: every read finds nothing, every write fails with the reason.
  static std::unique_ptr<KeyValueStore> unavailable(std::string reason);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  // Open, but every write fails (a folder or file the game may not write, a full disk). Each
  // write first tries read and write again, so a store set right during the run is written.
  bool isReadOnly() const { return readOnly_; }
  const std::string& openError() const { return openError_; }
  // What opening had to do besides opening (moved a damaged file aside, fell back to
  // read-only); empty when nothing. For one line in the log.
  const std::string& openNote() const { return openNote_; }

  // nullopt when the key is absent (or its stored text is not JSON); a stored null is json(nullptr).
  std::optional<nlohmann::json> get(std::string_view key) const;
  bool contains(std::string_view key) const { return get(key).has_value(); }
  Status put(std::string_view key, const nlohmann::json& value);
  Status remove(std::string_view key);
  Status clear();
  std::vector<std::string> keys() const;
  // Writes are already committed when put returns; kept for callers that flush explicitly.
  Status flush() { return isOpen() ? Status::success() : Status::failure(openError_); }
  // Closes the file (folding the write-ahead log back); afterwards the store is unavailable.
  void close();

  // Where the store tells that its writes stopped working (once, at the first failure; a store
  // that opened read-only or not at all has said so with openNote() or openError()) and that
  // they work again (once); a store that keeps failing says nothing more in between. A value
  // that cannot be stored at all is told every time. `name` heads every line.
  void setLog(std::string name, Log log);
  // The last write failed because of the store, not the value.
  bool writesFailing() const { return writesFailing_; }

 private:
  KeyValueStore() = default;
  bool openAt(const std::filesystem::path& file, OpenMode mode);
  bool openReadOnly(const std::filesystem::path& file);
  detail::Finding openReadWrite(const std::filesystem::path& file, bool create);
  bool reopenWritable();
  Status written(std::string_view key, Status status);
  bool prepare();
  void dropConnection();
  Status fail(const char* what) const;
  Status refuseWrite() const;
  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  bool readOnly_ = false;
  bool writesFailing_ = false;
  std::string name_;
  Log log_;
  std::string openError_;
  std::string openNote_;
  sqlite3_stmt* getStmt_ = nullptr;
  sqlite3_stmt* putStmt_ = nullptr;
  sqlite3_stmt* removeStmt_ = nullptr;
};

}  // namespace fry::store
