#pragma once
#include <filesystem>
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

// One named local store: JSON values by text key, in one SQLite file. Every put, remove or
// clear is its own transaction, committed before the call returns (WAL, synchronous=NORMAL:
// a killed process keeps every committed write). Keys and values are always bound
// parameters. Used from one thread at a time.
class KeyValueStore {
 public:
  // Opens (creating as needed) the database file. A store that cannot be opened still
  // exists: reads find nothing, writes fail with the reason; see openError().
  explicit KeyValueStore(const std::filesystem::path& file);
  // A store that never opens: every read finds nothing, every write fails with the reason.
  static std::unique_ptr<KeyValueStore> unavailable(std::string reason);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  const std::string& openError() const { return openError_; }

  // nullopt when the key is absent (or its stored text is not JSON); a stored null is json(nullptr).
  std::optional<nlohmann::json> get(std::string_view key) const;
  bool contains(std::string_view key) const { return get(key).has_value(); }
  Status put(std::string_view key, const nlohmann::json& value);
  Status remove(std::string_view key);
  Status clear();
  std::vector<std::string> keys() const;
  // Writes are already committed when put returns; kept for callers that flush explicitly.
  Status flush() { return isOpen() ? Status::success() : Status::failure(openError_); }

 private:
  KeyValueStore() = default;
  Status fail(const char* what) const;
  sqlite3* db_ = nullptr;
  std::string openError_;
  sqlite3_stmt* getStmt_ = nullptr;
  sqlite3_stmt* putStmt_ = nullptr;
  sqlite3_stmt* removeStmt_ = nullptr;
};

}  // namespace fry::store
