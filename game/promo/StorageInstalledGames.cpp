/*
 * Keeps a list of game keys as comma-separated text in up to three folders and a key-value store.
 * The constructor merges every copy it can read into list_, without duplicates, and if the game's
 * own key is missing, appends it and writes the full list to all the copies.
 */
#include "game/promo/StorageInstalledGames.h"

#include <algorithm>

#include "runtime/base/Log.h"
#include "runtime/store/KeyValueStore.h"
#include "runtime/store/TextRecord.h"

namespace frybloom {
namespace {

std::string fileIn(const char* dir) { return std::string(dir) + "/" + StorageInstalledGames::FILE_NAME; }

}  // namespace

StorageInstalledGames::StorageInstalledGames(const std::string& gameKey, Places places) : places_(std::move(places)) {
  const std::string probe = std::string(DIRECTORY) + "/" + PROBE;
  // Must come before fileCopies, which reads this flag: if the probe file cannot be created, both
  // the documents and the home copies are left out.
  externalWrite_ = !places_.documentsDir.root().empty() && places_.documentsDir.createEmpty(probe).ok();

  for (const auto& folder : fileCopies())
    if (auto text = fry::store::readTextRecord(folder, fileIn(DIRECTORY))) addText(list_, *text);
  if (places_.store)
    if (auto v = places_.store->get(STORE_KEY); v && v->is_string()) addText(list_, v->get<std::string>());

  if (std::find(list_.begin(), list_.end(), gameKey) != list_.end()) return;
  list_.push_back(gameKey);
  save();
}

std::vector<fry::store::Folder> StorageInstalledGames::fileCopies() const {
  std::vector<fry::store::Folder> out{places_.privateDir};
  if (externalWrite_) {
    out.push_back(places_.documentsDir);
    if (!places_.homeDir.root().empty()) out.push_back(places_.homeDir);
  }
  return out;
}

void StorageInstalledGames::addText(std::vector<std::string>& list, std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // Empty text, or a comma at the end, yields an empty item, which the length test below drops.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    items.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  // Items are taken from the back: "abc,de,fgh" read into an empty list gives fgh, abc, with "de"
  // dropped as too short.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->size() >= 3 && std::find(list.begin(), list.end(), *it) == list.end()) list.push_back(*it);
}

std::string StorageInstalledGames::istalledGames() const {
  std::string out;
  for (const auto& k : list_) out += (out.empty() ? "" : ",") + k;
  return out;
}

void StorageInstalledGames::save() {
  const std::string text = istalledGames();
  for (const auto& folder : fileCopies()) {
    // A failed write is logged and the loop goes on, so one bad folder does not stop the other
    // copies.
    auto s = fry::store::writeTextRecord(folder, fileIn(DIRECTORY), text);
    if (!s.ok()) fry::debugLog("[KorVant] installed games not written to " + folder.root().string() + ": " + s.message());
  }
  // A store that cannot be written says so itself, once.
  if (places_.store) (void)places_.store->put(STORE_KEY, text);
}

}  // namespace frybloom
