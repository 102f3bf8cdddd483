#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/net/Image.h"

namespace frybloom {

// One game of the more-games list, as the server sends it and as the cache keeps it.
struct GameInfo {
  long long campaign_id = 0;
  long long id_game = 0;
  std::string title;
  std::string icon_url;
  std::string icon_last_update;
  std::string market_url;
  long long featured = 0;
  long long priority = 0;
  bool icon_loaded = false;
  std::shared_ptr<fry::net::Image> icon_bmp;  // in memory only
  int icon_load_try = 0;
  int icon_load_timer = 0;
  bool downloading = false;

  // campaign id "_" game id
  std::string key() const { return std::to_string(campaign_id) + "_" + std::to_string(id_game); }
  // "12/345/" + file
  std::string file(const std::string& name) const {
    return std::to_string(campaign_id) + "/" + std::to_string(id_game) + "/" + name;
  }
  static GameInfo fromJson(const nlohmann::json& j);
  nlohmann::json toJson() const;
};

// True when `fresh` is a newer icon version than `stored`: digit by digit over the length of `fresh`,
// a missing or non-digit character counting as 0; equal texts are not newer.
bool isNewerIconVersion(const std::string& fresh, const std::string& stored);

}  // namespace frybloom
