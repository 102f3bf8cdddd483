/*
 * Converts games between JSON and GameInfo and compares icon versions. Reading is lenient: a
 * missing or wrongly typed text becomes empty, and input that is not an object gives a default
 * GameInfo.
 */
#include "game/promo/GameInfo.h"

#include "game/promo/KorVantRequests.h"

namespace frybloom {
namespace {

std::string textOf(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  // Numbers are accepted as text, so 12 becomes "12".
  if (it->is_number()) return it->dump();
  return "";
}

long long numberOf(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  return it == j.end() ? 0 : promo::idOf(*it);
}

int digitAt(const std::string& s, std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0; }

}  // namespace

GameInfo GameInfo::fromJson(const nlohmann::json& j) {
  GameInfo g;
  if (!j.is_object()) return g;
  g.campaign_id = numberOf(j, "campaign_id");
  g.id_game = numberOf(j, "id_game");
  g.title = textOf(j, "title");
  g.icon_url = textOf(j, "icon_url");
  g.icon_last_update = textOf(j, "icon_last_update");
  g.market_url = textOf(j, "market_url");
  g.featured = numberOf(j, "featured");
  g.priority = numberOf(j, "priority");
  auto loaded = j.find("icon_loaded");
  g.icon_loaded = loaded != j.end() && loaded->is_boolean() && loaded->get<bool>();
  return g;
}

// The picture is written as null because it lives in memory only. The two load counters are
// written but fromJson() does not read them, so they start at 0 again.
nlohmann::json GameInfo::toJson() const {
  return {{"campaign_id", campaign_id},   {"id_game", id_game},       {"title", title},
          {"icon_url", icon_url},         {"icon_last_update", icon_last_update},
          {"market_url", market_url},     {"priority", priority},     {"featured", featured},
          {"icon_loaded", icon_loaded},   {"icon_bmp", nullptr},      {"icon_load_try", icon_load_try},
          {"icon_load_timer", icon_load_timer}};
}

bool isNewerIconVersion(const std::string& fresh, const std::string& stored) {
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    int a = digitAt(fresh, i), b = digitAt(stored, i);
    // The first differing digit decides: "1.10" against "1.9" compares 1 with 9 and is not newer,
    // while "2.1" against "2" is.
    if (a != b) return a > b;
  }
  return false;
}

}  // namespace frybloom
