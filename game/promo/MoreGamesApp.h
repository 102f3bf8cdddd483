#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fry {
class Node;
class Sprite;
}

namespace frybloom {

// The more-games screen's model: the list of the publisher's other games, by entry key
// (campaign id "_" game id) in display order, and whether the screen is up. The client feeds it every
// list from the server and opens and closes it.
class MoreGamesApp {
 public:
  using Click = std::function<void(const nlohmann::json& game)>;
  MoreGamesApp(std::string gameKey, Click click);
  virtual ~MoreGamesApp();

  // Merges a more-apps list ({total, games}).
  void newGamesListFromServer(const nlohmann::json& list);
  // The record at that place of the view list; null when there is none.
  const nlohmann::json* getGameInfo(std::size_t index) const;
  std::size_t size() const { return viewList_.size(); }
  void show(fry::Node& root);
  // Hides the screen; "moreAppsDismissed" when it was up. True when it was up.
  bool hide();
  bool visible() const { return visible_; }
  // A tap on a game (the screen's rows call this).
  void tapped(std::size_t index);

 private:
  std::string key_;
  Click click_;
  std::vector<std::string> viewList_;
  std::vector<std::pair<std::string, nlohmann::json>> records_;
  bool visible_ = false;
  std::shared_ptr<fry::Sprite> layer_;
};

}  // namespace frybloom
