#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/promo/GameInfo.h"
#include "game/promo/PromoServices.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/store/Folder.h"

namespace fry {
class Node;
}

namespace frybloom {

class MoreGamesView;

// The more-games screen's model: the publisher's other games by entry key in display order, their
// disk cache "korvantmoreApps" (so the screen can open before the server answers) and the paced icon
// downloads. Its View draws the screen.
class MoreGamesApp : public fry::EventDispatcher {
 public:
  static constexpr const char* DIRECTORY = "korvantmoreApps";
  using Click = std::function<void(const nlohmann::json& game)>;
  struct Env {
    fry::store::Folder documents, privateDir;
    PromoServices::Get get;
  };
  MoreGamesApp(std::string gameKey, Click click, Env env);
  ~MoreGamesApp() override;

  // Merges a more-apps list ({total, games}).
  void newGamesListFromServer(const nlohmann::json& list);
  // The record at that place of the view list; null when there is none.
  GameInfo* getGameInfo(std::size_t index) const;
  std::size_t size() const { return viewList_.size(); }
  const std::vector<std::string>& viewList() const { return viewList_; }
  void show(fry::Node& root);
  // Hides the screen; "moreAppsDismissed" when it was up. True when it was up.
  bool hide();
  bool visible() const;
  // A tap on a game (the screen's rows call this).
  void tapped(std::size_t index);
  MoreGamesView* view() const { return view_.get(); }

  const fry::store::Folder& cacheFolder() const { return cache_; }
  std::size_t queued() const { return queue_.size(); }
  // Downloads started so far (for tests and the log).
  int downloadsStarted() const { return downloads_; }
  int listWrites() const { return listWrites_; }

 private:
  void loadCache();
  void loadIconFromDisk(const std::shared_ptr<GameInfo>& g);
  void enqueue(const std::shared_ptr<GameInfo>& g);
  void paceDownloads();
  void download(const std::shared_ptr<GameInfo>& g);
  void downloaded(const std::shared_ptr<GameInfo>& g, const std::string& bytes);
  void writeInfo(const GameInfo& g);
  void redraw();
  bool ensureView();

  std::string key_;
  Click click_;
  Env env_;
  fry::store::Folder cache_;
  std::map<std::string, std::shared_ptr<GameInfo>> records_;
  std::vector<std::string> viewList_;
  std::vector<std::shared_ptr<GameInfo>> queue_;
  std::unique_ptr<MoreGamesView> view_;
  bool viewFailed_ = false;
  bool visible_ = false;  // without a view (no symbols loaded), the screen's state alone
  int downloads_ = 0;
  int listWrites_ = 0;
  std::vector<fry::Handle> iconRequests_;  // dropped with the screen, so no answer comes after it
  fry::Handle frame_;
};

}  // namespace frybloom
