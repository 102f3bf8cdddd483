#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/store/KeyValueStore.h"

namespace fry::store {

// The named local stores of the app: one database file per name, in "stores/" under the
// private storage folder (a store may share its name with a folder of files, as
// "korvantinstalledList" does). Stores open on first use and stay open; the returned
// reference lives as long as this object.
class Stores {
 public:
  explicit Stores(std::filesystem::path privateDir) : dir_(std::move(privateDir) / "stores") {}

  // A name that is not a safe file name ("..", "/", ...) gives a store that cannot be used;
  // its writes fail with "refused store name".
  KeyValueStore& open(std::string_view name);
  const std::filesystem::path& folder() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> open_;
};

}  // namespace fry::store
