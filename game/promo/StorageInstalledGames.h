#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/store/Folder.h"

namespace fry::store {
class KeyValueStore;
}

namespace frybloom {

// The list of the publisher's games that have run on this device, shared with the publisher's other
// games: four copies of one text (keys joined by ","), in the app's private folder, the documents and
// home folders (only when the documents folder can be written) and the local store "korvantinstalledList".
class StorageInstalledGames {
 public:
  static constexpr const char* DIRECTORY = "korvantinstalledList";
  static constexpr const char* FILE_NAME = "installedGames.str";
  static constexpr const char* PROBE = "support.tss";
  static constexpr const char* STORE_KEY = "list";

  struct Places {
    fry::store::Folder privateDir, documentsDir, homeDir;
    fry::store::KeyValueStore* store = nullptr;
  };
  // Probes the documents folder, reads every copy and adds the game key (writing only when it is new).
  StorageInstalledGames(const std::string& gameKey, Places places);

  // The list joined by ",".
  std::string istalledGames() const;
  const std::vector<std::string>& list() const { return list_; }
  bool externalWrite() const { return externalWrite_; }

  // Appends the items of one copy, from its last item to its first, skipping short and known ones.
  static void addText(std::vector<std::string>& list, std::string_view text);

 private:
  void save();
  std::vector<fry::store::Folder> fileCopies() const;
  Places places_;
  bool externalWrite_ = false;
  std::vector<std::string> list_;
};

}  // namespace frybloom
