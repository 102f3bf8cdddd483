#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/store/KeyValueStore.h"

namespace fry::store {

// The named local stores of the app: one database file per name, in "stores/" under the
// private storage folder (a store may share its name with a folder of files, as
// "korvantinstalledList" does). Stores open on first use and stay open; the returned
// reference lives as long as this object. What opening a store had to do (a damaged file
// moved aside, read-only use) or why it failed is handed to the log once, at that first use.
class Stores {
 public:
  using Log = std::function<void(const std::string& line)>;
  explicit Stores(std::filesystem::path privateDir, Log log = {})
      : dir_(std::move(privateDir) / "stores"), log_(std::move(log)) {}

  // A name that is not a safe file name ("..", "/", ...) gives a store that cannot be used;
  // its writes fail with "refused store name".
  KeyValueStore& open(std::string_view name);
  const std::filesystem::path& folder() const { return dir_; }

 private:
  std::filesystem::path dir_;
  Log log_;
  std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> open_;
};

}  // namespace fry::store
