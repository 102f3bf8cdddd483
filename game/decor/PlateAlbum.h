#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/decor/PlateDecoration.h"

namespace fry::store {
class KeyValueStore;
}

namespace frybloom {

// One plate kept in the album: its decoration and when it reached the show page (ms since the epoch).
struct KeptPlate {
  PlateDecoration plate;
  std::int64_t time = 0;
};

// The album: the decoration data (not pictures) of the last plates that reached the show page, in one
// local store, entry "plates". It stays on the device. What it reads back is checked: a store or entry it
// cannot read gives an empty album and a log line; a damaged plate is left out.
class PlateAlbum {
 public:
  static constexpr std::size_t kMaxPlates = 60;
  static constexpr std::size_t kMaxStickers = 300;  // per plate, to keep an entry small

  explicit PlateAlbum(fry::store::KeyValueStore& store) : store_(store) {}

  // The album of the game, in the app's store "album".
  static PlateAlbum& app();
  // Tests put their own album in place of the game's (nullptr restores it).
  static void useForTests(std::unique_ptr<PlateAlbum> album);

  // Newest first.
  std::vector<KeptPlate> plates() const;
  // Keeps a plate as the newest, dropping the oldest beyond kMaxPlates. False, with a log line, when the
  // store refuses the write.
  bool keep(const PlateDecoration& plate, std::int64_t time);

  static nlohmann::json toJson(const KeptPlate& p);
  static std::optional<KeptPlate> fromJson(const nlohmann::json& j);

 private:
  fry::store::KeyValueStore& store_;
};

}  // namespace frybloom
