/*
 * Turns decorated plates into JSON and back, and keeps them as one list in a key-value store. The
 * list is stored oldest first, while plates() hands it out newest first. keep() does not append in
 * place: it reads the list through plates(), trims it and writes the whole entry again. Everything
 * read passes fromJson(), so callers only get plates whose frames, counts and coordinates are
 * within range.
 */
#include "game/decor/PlateAlbum.h"

#include <algorithm>
#include <cmath>

#include "game/shell/AppStores.h"
#include "runtime/base/Log.h"
#include "runtime/store/KeyValueStore.h"
#include "runtime/store/Stores.h"

namespace frybloom {
namespace {

constexpr const char* kEntry = "plates";
constexpr double kMaxCoordinate = 4000;  // far past any plate, but a number the display can take

std::unique_ptr<PlateAlbum>& testAlbum() {
  static std::unique_ptr<PlateAlbum> album;
  return album;
}

// Frames count from 1 to `last`, both included; 0, a fraction or a string gives nothing.
std::optional<int> frameIn(const nlohmann::json& j, int last) {
  if (!j.is_number_integer()) return std::nullopt;
  int v = j.get<int>();
  if (v < 1 || v > last) return std::nullopt;
  return v;
}

}  // namespace

PlateAlbum& PlateAlbum::app() {
  // The test album is looked at first, so while one is set this call does not open the app's
  // store.
  if (testAlbum()) return *testAlbum();
  static PlateAlbum album(appStores().open("album"));
  return album;
}

void PlateAlbum::useForTests(std::unique_ptr<PlateAlbum> album) { testAlbum() = std::move(album); }

nlohmann::json PlateAlbum::toJson(const KeptPlate& p) {
  nlohmann::json donuts = nlohmann::json::array();
  // Two plain numbers become a JSON array, [glaze, topping], while the named pairs used for the
  // icons below become objects. fromJson() relies on exactly these shapes.
  for (const DonutData& d : p.plate.donuts) donuts.push_back({d.glaze, d.topping});
  nlohmann::json icons = nlohmann::json::array();
  for (const IconData& i : p.plate.icons) icons.push_back({{"x", i.x}, {"y", i.y}, {"f", i.f}});
  return {{"recipe", p.plate.recipe}, {"donuts", donuts}, {"icons", icons}, {"time", p.time}};
}

// One bad field rejects the whole plate instead of repairing it. The time is the exception: when
// it is missing or not an integer it stays 0 and the plate is still taken.
std::optional<KeptPlate> PlateAlbum::fromJson(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  KeptPlate k;
  auto recipe = j.contains("recipe") ? frameIn(j["recipe"], 2) : std::nullopt;
  if (!recipe) return std::nullopt;
  k.plate.recipe = *recipe;
  if (!j.contains("donuts") || !j["donuts"].is_array() || j["donuts"].size() != 4) return std::nullopt;
  for (std::size_t n = 0; n < 4; ++n) {
    const auto& d = j["donuts"][n];
    if (!d.is_array() || d.size() != 2) return std::nullopt;
    auto glaze = frameIn(d[0], PlateDecoration::kPlain), topping = frameIn(d[1], PlateDecoration::kPlain);
    if (!glaze || !topping) return std::nullopt;
    k.plate.donuts[n] = {*glaze, *topping};
  }
  // The sticker limit is checked before the loop, so an oversized list is refused without being
  // walked.
  if (!j.contains("icons") || !j["icons"].is_array() || j["icons"].size() > kMaxStickers) return std::nullopt;
  for (const auto& i : j["icons"]) {
    if (!i.is_object() || !i.contains("x") || !i.contains("y") || !i.contains("f")) return std::nullopt;
    if (!i["x"].is_number() || !i["y"].is_number()) return std::nullopt;
    double x = i["x"].get<double>(), y = i["y"].get<double>();
    auto f = frameIn(i["f"], PlateDecoration::kItems);
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate || !f)
      return std::nullopt;
    k.plate.icons.push_back({x, y, *f});
  }
  if (j.contains("time") && j["time"].is_number_integer()) k.time = j["time"].get<std::int64_t>();
  return k;
}

std::vector<KeptPlate> PlateAlbum::plates() const {
  std::vector<KeptPlate> out;
  if (!store_.isOpen()) {
    fry::debugLog("[Album] the album store cannot be opened (" + store_.openError() + "): the album is empty");
    return out;
  }
  auto all = store_.get(kEntry);
  if (!all) {
    // An entry that is there but reads as nothing is not JSON.
    auto keys = store_.keys();
    if (std::find(keys.begin(), keys.end(), kEntry) != keys.end())
      fry::debugLog("[Album] the kept plates cannot be read: the album is empty");
    return out;
  }
  if (!all->is_array()) {
    fry::debugLog("[Album] the kept plates are not a list: the album is empty");
    return out;
  }
  std::size_t skipped = 0;
  // Walks from the back, where the newest plate is. Damaged entries do not count towards
  // kMaxPlates, so older good ones can take their places.
  for (auto it = all->rbegin(); it != all->rend() && out.size() < kMaxPlates; ++it) {
    if (auto p = fromJson(*it)) out.push_back(std::move(*p));
    else ++skipped;
  }
  if (skipped) fry::debugLog("[Album] " + std::to_string(skipped) + " damaged plate(s) left out");
  return out;
}

bool PlateAlbum::keep(const PlateDecoration& plate, std::int64_t time) {
  KeptPlate k{plate, time};
  // The first 300 stickers stay. Without this cut fromJson() would refuse the plate on the next
  // read and it would be lost entirely.
  if (k.plate.icons.size() > kMaxStickers) k.plate.icons.resize(kMaxStickers);
  auto kept = plates();  // newest first, damaged ones already left out
  nlohmann::json list = nlohmann::json::array();
  // Leaves room for the new plate: with 60 kept, 59 stay and the oldest, at index 59, is dropped.
  std::size_t keepOld = std::min(kept.size(), kMaxPlates - 1);
  // Runs backwards to restore the stored order, oldest first. The test comes before the decrement
  // takes effect in the body, so an unsigned i ends at 0 and an empty album skips the loop.
  for (std::size_t i = keepOld; i-- > 0;) list.push_back(toJson(kept[i]));
  list.push_back(toJson(k));
  // A store that cannot be written says so itself, once.
  return store_.put(kEntry, list).ok();
}

}  // namespace frybloom
