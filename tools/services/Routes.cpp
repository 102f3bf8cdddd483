/*
 * Maps a request to a Route, and a content file name to its type, without reading files or sending
 * anything. routeFor tries the fixed page names, hands index.php to promotionRoute, which goes by
 * the r parameter, and last looks for picture uploads. The result names a content file, holds a
 * ready body or gives the reason for a 404, and its id is what fault rules are matched against.
 */
#include "tools/services/Routes.h"

#include <httplib.h>

#include "runtime/store/SafeNames.h"

namespace services {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The last path part, when the path is ".../name" or "name".
bool pathNames(const std::string& path, const std::string& name) {
  return path == "/" + name || endsWith(path, "/" + name);
}

Route file(std::string id, std::string contentFile) { return {std::move(id), std::move(contentFile), {}, {}}; }
Route builtin(std::string id, std::string body) { return {std::move(id), {}, std::move(body), {}}; }
Route unknown(std::string why) { return {{}, {}, {}, std::move(why)}; }

Route promotionRoute(const httplib::Request& req) {
  if (!req.has_param("r")) return unknown("index.php without r=");
  const std::string r = req.get_param_value("r");
  // Further parts after "getAuth/" are ignored, while the two campaign routes below have to match
  // exactly.
  if (r == "getAuth" || r.rfind("getAuth/", 0) == 0) return file("getAuth", "promo/auth.json");
  if (r == "campaign/view") return file("campaign/view", "promo/campaign.json");
  if (r == "campaign/viewMoreapps") return file("campaign/viewMoreapps", "promo/moreapps.json");
  for (const char* report : {"sendData/impression", "sendData/click", "sendData/moreappsImpression",
                             "sendData/moreappsClick", "sendData/packageRemove"}) {
    // The id is the bare report name even when r has more parts, so "sendData/click/5" becomes
    // "sendData/click" and a fault on "sendData" covers it.
    if (r == report || r.rfind(std::string(report) + "/", 0) == 0) return builtin(report, "{\"success\":true}");
  }
  return unknown("no promotion route r=" + r);
}

}  // namespace

Route routeFor(const httplib::Request& req) {
  const std::string& path = req.path;
  if (pathNames(path, "consent.php")) {
    // One page serves two uses: with application_id the request is for the script, without it the
    // request is a report.
    if (req.has_param("application_id")) return file("consent/script", "consent/script.txt");
    return builtin("consent/report", "ok");
  }
  if (pathNames(path, "privacypolicy-apps.html")) return file("privacypolicy", "consent/privacypolicy-apps.html");
  if (pathNames(path, "cookie.privacy.php")) return file("cookie", "consent/cookie.privacy.json");
  if (pathNames(path, "index.php")) return promotionRoute(req);
  const std::string uploads = "/images/uploads/";
  if (auto at = path.find(uploads); at != std::string::npos) {
    std::string name = path.substr(at + uploads.size());
    // One plain file name: the request must not reach outside the pictures folder.
    if (!fry::store::isSafeFileName(name)) {
      Route r = unknown("refused picture name");
      // With the id set, fault rules for images still apply to a refused name, while the filled
      // notFound leads to the 404.
      r.id = "images";
      return r;
    }
    return file("images", "promo/images/" + name);
  }
  return unknown("no route for " + path);
}

std::string contentTypeFor(const std::string& f) {
  if (endsWith(f, ".json")) return "application/json; charset=utf-8";
  if (endsWith(f, ".html")) return "text/html; charset=utf-8";
  if (endsWith(f, ".png")) return "image/png";
  if (endsWith(f, ".jpg") || endsWith(f, ".jpeg")) return "image/jpeg";
  if (endsWith(f, ".txt")) return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

// The server replaces {{BASE}} with its own address in these files only; the bytes of a picture
// must stay as they are.
bool isTextContent(const std::string& f) {
  return endsWith(f, ".json") || endsWith(f, ".html") || endsWith(f, ".txt");
}

}  // namespace services
