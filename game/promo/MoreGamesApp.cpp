/*
 * Keeps the list of promoted games behind the more-games screen. The constructor picks a cache
 * folder and loads the last list from it; a server answer is then merged in, and games without a
 * usable icon enter a queue that is worked off frame by frame. A finished download writes the
 * record and the picture to the cache and redraws. The map and the queue share the records, while
 * the view list sets the display order.
 */
#include "game/promo/MoreGamesApp.h"

#include <algorithm>

#include "game/promo/KorVant.h"
#include "game/promo/KorVantRequests.h"
#include "game/promo/MoreGamesView.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/store/TextRecord.h"

namespace frybloom {
namespace {

std::vector<std::string> splitKeys(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// "12_345" -> "12/345/" + name; empty for a key of another shape.
std::string fileOfKey(const std::string& key, const std::string& name) {
  // Just digits and a leading minus on either side of the bar pass, so a key read from disk cannot
  // bring a slash or a dot into the path.
  auto bar = key.find('_');
  if (bar == std::string::npos || bar == 0 || bar + 1 >= key.size()) return "";
  for (std::size_t i = 0; i < key.size(); ++i)
    if (i != bar && (key[i] < '0' || key[i] > '9') && !(key[i] == '-' && (i == 0 || i == bar + 1))) return "";
  return key.substr(0, bar) + "/" + key.substr(bar + 1) + "/" + name;
}

}  // namespace

MoreGamesApp::MoreGamesApp(std::string gameKey, Click click, Env env)
    : key_(std::move(gameKey)), click_(std::move(click)), env_(std::move(env)) {
  std::string probe = std::string(DIRECTORY) + "/support.tss";
  // Creating a probe file shows whether the documents folder can be written; if not, the private
  // folder serves. With neither, cache_ keeps an empty root.
  bool documents = !env_.documents.root().empty() && env_.documents.createEmpty(probe).ok();
  const auto& base = documents ? env_.documents.root() : env_.privateDir.root();
  if (!base.empty()) cache_ = fry::store::Folder(base / DIRECTORY);
  loadCache();
  frame_ = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { paceDownloads(); });
}

// Defined here because the header knows MoreGamesView by name alone, and unique_ptr needs the full
// type to delete it.
MoreGamesApp::~MoreGamesApp() = default;

void MoreGamesApp::loadCache() {
  const std::string listFile = "list_" + key_ + ".jsn";
  if (cache_.root().empty() || !cache_.exists(listFile)) return;
  std::string list = fry::store::readTextRecord(cache_, listFile).value_or("");
  for (const auto& key : splitKeys(list)) {
    std::string infoFile = fileOfKey(key, "info.jsn");
    if (infoFile.empty()) continue;
    std::string info = fry::store::readTextRecord(cache_, infoFile).value_or("");
    if (info.empty()) continue;
    auto parsed = nlohmann::json::parse(info, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) continue;
    auto g = std::make_shared<GameInfo>(GameInfo::fromJson(parsed));
    if (g->key() != key) continue;
    records_[key] = g;
    if (std::find(viewList_.begin(), viewList_.end(), key) == viewList_.end()) viewList_.push_back(key);
    if (g->icon_loaded) loadIconFromDisk(g);
    else enqueue(g);
  }
  KorVant::moreGamesEnable = !viewList_.empty();
}

void MoreGamesApp::newGamesListFromServer(const nlohmann::json& list) {
  if (!list.is_object()) return;
  auto games = list.find("games");
  if (games == list.end() || !games->is_array()) return;
  // total caps how many entries are read; when it is missing or 0, no game is taken.
  long long total = promo::idOf(list.value("total", nlohmann::json(0)));
  bool changed = false;
  std::vector<std::string> newKeys;
  for (std::size_t i = 0; i < games->size() && static_cast<long long>(i) < total; ++i) {
    auto g = std::make_shared<GameInfo>(GameInfo::fromJson((*games)[i]));
    std::string key = g->key();
    newKeys.push_back(key);
    auto it = records_.find(key);
    if (it == records_.end()) {
      records_[key] = g;
      // Assumed loaded until the disk says otherwise: loadIconFromDisk() clears the flag and
      // queues the game when the picture is absent or unreadable.
      g->icon_loaded = true;
      loadIconFromDisk(g);
      changed = true;
    } else if (isNewerIconVersion(g->icon_last_update, it->second->icon_last_update) ||
               g->featured != it->second->featured) {
      it->second = g;
      enqueue(g);
      changed = true;
    }
  }
  for (const auto& [key, g] : records_)
    if (std::find(newKeys.begin(), newKeys.end(), key) == newKeys.end()) changed = true;
  // The file takes the server's list while the view list just grows, so indexes in use keep their
  // game. With 1_2 and 3_4 cached and 3_4 and 5_6 received, the screen shows 1_2, 3_4, 5_6 and the
  // file names the last two.
  if (changed && !cache_.root().empty()) {
    std::string text;
    for (const auto& k : newKeys) text += (text.empty() ? "" : ",") + k;
    auto s = fry::store::writeTextRecord(cache_, "list_" + key_ + ".jsn", text);
    ++listWrites_;
    if (!s.ok()) fry::debugLog("[KorVant] more-games list not cached: " + s.message());
  }
  for (const auto& k : newKeys)
    if (std::find(viewList_.begin(), viewList_.end(), k) == viewList_.end()) viewList_.push_back(k);
  redraw();
}

// The record belongs to records_ and may end when a newer one replaces it, so callers must not
// keep the pointer.
GameInfo* MoreGamesApp::getGameInfo(std::size_t index) const {
  if (index >= viewList_.size()) return nullptr;
  auto it = records_.find(viewList_[index]);
  return it == records_.end() ? nullptr : it->second.get();
}

void MoreGamesApp::loadIconFromDisk(const std::shared_ptr<GameInfo>& g) {
  auto read = cache_.root().empty() ? fry::store::FileRead{} : cache_.read(g->file("ico.ibm"));
  if (!read.ok() || read.bytes.empty()) {
    g->icon_loaded = false;
    return enqueue(g);
  }
  auto image = fry::net::decodeImage(read.bytes);
  if (!image) {
    g->icon_loaded = false;
    return enqueue(g);
  }
  g->icon_bmp = std::make_shared<fry::net::Image>(std::move(*image));
  redraw();
}

void MoreGamesApp::enqueue(const std::shared_ptr<GameInfo>& g) {
  if (g->icon_loaded || std::find(queue_.begin(), queue_.end(), g) != queue_.end()) return;
  queue_.push_back(g);
  // Waits are in frames and grow with the queue: the first game waits 30, the second 45, the third
  // 60.
  g->icon_load_timer = static_cast<int>((1 + queue_.size()) * 30 * 0.5);
}

void MoreGamesApp::paceDownloads() {
  // Going backwards keeps the remaining indexes right when an entry is erased.
  for (std::size_t i = queue_.size(); i-- > 0;) {
    auto g = queue_[i];
    if (g->icon_loaded) {
      queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (--g->icon_load_timer > 0) continue;
    ++g->icon_load_try;
    // Each attempt lengthens the wait: 30 frames after the first, 60 after the second. Attempts
    // count even while a load is still running.
    g->icon_load_timer = g->icon_load_try * 30;
    download(g);
  }
}

void MoreGamesApp::download(const std::shared_ptr<GameInfo>& g) {
  if (g->downloading || !env_.get) return;  // the load in progress goes on
  // Raised before the request because the answer lowers it. The callback also holds g, which keeps
  // a replaced record alive.
  g->downloading = true;
  ++downloads_;
  fry::keepWhileActive(iconRequests_, env_.get(g->icon_url, [this, g](bool ok, std::string body) {
    g->downloading = false;
    // A failed download stays queued: the next attempt follows at a longer wait.
    if (ok) downloaded(g, body);
  }));
}

void MoreGamesApp::downloaded(const std::shared_ptr<GameInfo>& g, const std::string& bytes) {
  auto image = fry::net::decodeImage(bytes);
  if (!image) return;  // not a picture: tried again like a failed download
  queue_.erase(std::remove(queue_.begin(), queue_.end(), g), queue_.end());
  if (g->icon_loaded) return;
  // Set before writeInfo(), which stores the record as it now stands. Should the picture then fail
  // to be written, loadIconFromDisk() finds none at the next start and queues it again.
  g->icon_loaded = true;
  writeInfo(*g);
  g->icon_bmp = std::make_shared<fry::net::Image>(std::move(*image));
  redraw();
  if (auto png = fry::net::encodePng(*g->icon_bmp)) {
    auto s = cache_.write(g->file("ico.ibm"), *png);
    if (!s.ok()) fry::debugLog("[KorVant] icon not cached: " + s.message());
  }
}

void MoreGamesApp::writeInfo(const GameInfo& g) {
  if (cache_.root().empty()) return;
  auto s = fry::store::writeTextRecord(cache_, g.file("info.jsn"), g.toJson().dump());
  if (!s.ok()) fry::debugLog("[KorVant] game record not cached: " + s.message());
}

bool MoreGamesApp::ensureView() {
  if (view_) return true;
  // One failure is final, so a missing skin is logged once instead of at each show.
  if (viewFailed_) return false;
  try {
    view_ = std::make_unique<MoreGamesView>([this](std::size_t i) { return getGameInfo(i); },
                                            [this](const GameInfo& g) {
                                              if (click_) click_(g.toJson());
                                            });
    view_->redraw(viewList_.size());
  } catch (const std::exception& e) {
    viewFailed_ = true;
    fry::debugLog(std::string("[KorVant] the more-games screen cannot be drawn: ") + e.what());
  }
  return view_ != nullptr;
}

void MoreGamesApp::redraw() {
  if (view_) view_->redraw(viewList_.size());
}

void MoreGamesApp::show(fry::Node& root) {
  visible_ = true;
  fry::Node* stage = root.stage();
  if (ensureView()) view_->show(stage ? *stage : root);
}

bool MoreGamesApp::visible() const { return view_ ? view_->visible() : visible_; }

bool MoreGamesApp::hide() {
  // Read before anything is hidden, so the event goes out once: after the close button has hidden
  // the view, this finds it down and stays silent.
  bool was = visible();
  visible_ = false;
  if (view_) view_->setVisible(false);
  if (was) KorVant::DISPACHER.dispatch(KorVant::MOREAPPS_DISMISSED);
  return was;
}

void MoreGamesApp::tapped(std::size_t index) {
  if (auto* g = getGameInfo(index); g && click_) click_(g->toJson());
}

}  // namespace frybloom
