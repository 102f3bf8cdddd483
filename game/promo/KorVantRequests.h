#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/net/PercentEncoding.h"

namespace frybloom::promo {

// The promotion server's addresses: url() is the base followed by "index.php?r=".
struct Path {
  std::string base;
  std::string url() const { return base + "index.php?r="; }
  std::string icon(const std::string& name) const { return base + "images/uploads/" + name; }
};

// What every request carries besides its own fields. A missing device id or installed-games text
// is written "null".
struct RequestContext {
  std::string key;
  std::optional<std::string> deviceId;
  std::optional<std::string> installedGames;
  long long masterId = 0;
};

// " &name=" + the value percent-encoded as a query component.
std::string param(const std::string& name, const std::string& value);
// An id from an answer (number or text of digits) written as an integer; 0 when it is neither.
long long idOf(const nlohmann::json& value);
// The id as the server sent it: a text stays as it is, a number is written as a number.
std::string asReceived(const nlohmann::json& value);

std::string authUrl(const Path& path, const RequestContext& c, bool install);
std::string campaignUrl(const Path& path, const RequestContext& c);
std::string moreAppsListUrl(const Path& path, const RequestContext& c);
std::string moreAppsClickUrl(const Path& path, const RequestContext& c, long long campaignId, long long gameId);
std::string moreAppsImpressionsUrl(const Path& path, const RequestContext& c, const std::string& idList);
std::string bannerImpressionUrl(const Path& path, const RequestContext& c, long long campaignId, long long gameId);
std::string bannerImpressionsUrl(const Path& path, const RequestContext& c, const std::string& shownList);
std::string bannerClickUrl(const Path& path);
fry::net::FormFields bannerClickForm(const RequestContext& c, const nlohmann::json& gameId, long long campaignId);

// "campaign_id" + "_" + "id_game" of every entry, joined by ",".
std::string moreAppsIdList(const nlohmann::json& games);

}  // namespace frybloom::promo
