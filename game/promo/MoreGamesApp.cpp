#include "game/promo/MoreGamesApp.h"

#include <algorithm>

#include "game/promo/KorVant.h"
#include "game/promo/KorVantRequests.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"

namespace frybloom {

MoreGamesApp::MoreGamesApp(std::string gameKey, Click click) : key_(std::move(gameKey)), click_(std::move(click)) {}
MoreGamesApp::~MoreGamesApp() = default;

void MoreGamesApp::newGamesListFromServer(const nlohmann::json& list) {
  if (!list.is_object() || !list.contains("games") || !list["games"].is_array()) return;
  const auto& games = list["games"];
  long long total = promo::idOf(list.value("total", nlohmann::json(0)));
  for (std::size_t i = 0; i < games.size() && static_cast<long long>(i) < total; ++i) {
    const auto& g = games[i];
    if (!g.is_object()) continue;
    std::string key = std::to_string(promo::idOf(g.value("campaign_id", nlohmann::json()))) + "_" +
                      std::to_string(promo::idOf(g.value("id_game", nlohmann::json())));
    auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r.first == key; });
    if (it == records_.end()) records_.emplace_back(key, g);
    else it->second = g;
    if (std::find(viewList_.begin(), viewList_.end(), key) == viewList_.end()) viewList_.push_back(key);
  }
}

const nlohmann::json* MoreGamesApp::getGameInfo(std::size_t index) const {
  if (index >= viewList_.size()) return nullptr;
  for (const auto& r : records_)
    if (r.first == viewList_[index]) return &r.second;
  return nullptr;
}

void MoreGamesApp::show(fry::Node&) { visible_ = true; }

bool MoreGamesApp::hide() {
  bool was = visible_;
  visible_ = false;
  if (was) KorVant::DISPACHER.dispatch(KorVant::MOREAPPS_DISMISSED);
  return was;
}

void MoreGamesApp::tapped(std::size_t index) {
  if (const auto* g = getGameInfo(index); g && click_) click_(*g);
}

}  // namespace frybloom
