/*
 * Keeps one store per name in a map, opening and logging it at the first request. A failed open is
 * kept too, so later calls return that same object without trying the folder again.
 */
#include "runtime/store/Stores.h"

#include "runtime/store/SafeNames.h"

namespace fry::store {

KeyValueStore& Stores::open(std::string_view name) {
  if (auto it = open_.find(name); it != open_.end()) return *it->second;
  std::unique_ptr<KeyValueStore> store;
  // Checked before the name joins the path, so "../x" never reaches the file system.
  if (!isSafeStoreName(name)) {
    store = KeyValueStore::unavailable("refused store name \"" + std::string(name) + "\"");
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) store = KeyValueStore::unavailable("cannot create " + dir_.string() + ": " + ec.message());
    else store = std::make_unique<KeyValueStore>(dir_ / (std::string(name) + ".sqlite3"));
  }
  if (log_) {
    if (!store->openNote().empty()) log_(store->openNote());
    else if (!store->isOpen()) log_(store->openError());
    store->setLog("store " + std::string(name), log_);
  }
  return *open_.emplace(std::string(name), std::move(store)).first->second;
}

}  // namespace fry::store
