/*
 * Builds the request addresses and form fields for the promotion server and reads ids out of its
 * JSON. The functions hold no state and send nothing; the caller passes the context and the
 * finished text on. Path::url() already opens the query with "r=", which is why each further field
 * can start with "&". The banner click is the exception: its address has no fields, and its data
 * travels as a form.
 */
#include "game/promo/KorVantRequests.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace frybloom::promo {
namespace {

std::string orNull(const std::optional<std::string>& v) { return v ? *v : "null"; }

// Closes the report addresses. Master id 5 without a device id gives
// "&master_id=5&device_id=null".
std::string reportTail(const RequestContext& c) {
  return param("master_id", std::to_string(c.masterId)) + param("device_id", orNull(c.deviceId));
}

}  // namespace

// Only the value is encoded; the name goes in as it is, so it must already suit a query.
std::string param(const std::string& name, const std::string& value) {
  return "&" + name + "=" + fry::net::encodeQueryComponent(value);
}

long long idOf(const nlohmann::json& value) {
  // Tested before is_number_integer, which is true for unsigned values as well; one too large for
  // long long becomes 0 instead of wrapping.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max()) ? static_cast<long long>(u) : 0;
  }
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number()) {
    // A fraction is cut; a number no id can be (1e300, NaN) is none rather than undefined.
    double d = value.get<double>();
    // The bound lies just under 2^63, about 9.22e18, so the cast stays in range. 7.9 gives 7 and
    // -7.9 gives -7.
    return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<long long>(d) : 0;
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    long long n = 0;
    // Reads the leading digits, with an optional minus: "42" gives 42. An empty text, a leading
    // space or a number too large for long long gives 0.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec == std::errc()) return n;
  }
  return 0;
}

// Unlike idOf this keeps the spelling: "007" stays "007", where idOf would give 7. A missing id
// arrives as null and is written "null".
std::string asReceived(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "null";
  return value.dump();
}

// The device id goes out as "udid" here, and no master id is sent, since that comes with the
// answer.
std::string authUrl(const Path& path, const RequestContext& c, bool install) {
  return path.url() + "getAuth" + "/index" + param("key", c.key) + param("install", install ? "true" : "false") +
         param("udid", orNull(c.deviceId)) + param("instantiate", "true") +
         param("installed_games", orNull(c.installedGames));
}

std::string campaignUrl(const Path& path, const RequestContext& c) {
  return path.url() + "campaign/view" + param("key", c.key) + param("installed_games", orNull(c.installedGames));
}

std::string moreAppsListUrl(const Path& path, const RequestContext& c) {
  return path.url() + "campaign/viewMoreapps" + param("key", c.key) +
         param("installed_games", orNull(c.installedGames));
}

std::string moreAppsClickUrl(const Path& path, const RequestContext& c, long long campaignId, long long gameId) {
  return path.url() + "sendData/moreappsClick" + param("id_campaign", std::to_string(campaignId)) +
         param("game_id", std::to_string(gameId)) + reportTail(c);
}

std::string moreAppsImpressionsUrl(const Path& path, const RequestContext& c, const std::string& idList) {
  return path.url() + "sendData/moreappsImpression" + param("id_campaigns", idList) + reportTail(c);
}

std::string bannerImpressionUrl(const Path& path, const RequestContext& c, long long campaignId, long long gameId) {
  return path.url() + "sendData/impression" + param("id_campaign", std::to_string(campaignId)) + reportTail(c) +
         param("game_id", std::to_string(gameId));
}

// Same route as the single report, but with "id_campaigns" holding pairs such as "12_7,13_8" and
// no separate game_id.
std::string bannerImpressionsUrl(const Path& path, const RequestContext& c, const std::string& shownList) {
  return path.url() + "sendData/impression" + param("id_campaigns", shownList) + reportTail(c);
}

std::string bannerClickUrl(const Path& path) { return path.url() + "sendData/click"; }

// The values are left unencoded here. The campaign id is sent under the name "creative_id".
fry::net::FormFields bannerClickForm(const RequestContext& c, const nlohmann::json& gameId, long long campaignId) {
  return {{"id_game", asReceived(gameId)},
          {"device_id", orNull(c.deviceId)},
          {"creative_id", std::to_string(campaignId)},
          {"master_id", std::to_string(c.masterId)}};
}

// Entries that are not objects are skipped, while a missing id counts as 0:
// {"campaign_id":12,"id_game":"7"} followed by {} gives "12_7,0_0".
std::string moreAppsIdList(const nlohmann::json& games) {
  std::string out;
  if (!games.is_array()) return out;
  for (const auto& g : games) {
    if (!g.is_object()) continue;
    if (!out.empty()) out += ",";
    out += std::to_string(idOf(g.value("campaign_id", nlohmann::json()))) + "_" +
           std::to_string(idOf(g.value("id_game", nlohmann::json())));
  }
  return out;
}

}  // namespace frybloom::promo
