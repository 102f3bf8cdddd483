/*
 * Uses libcurl's URL parser to cut an address down to lowercase scheme, host and port, then
 * compares those texts.
 */
#include "runtime/net/SameOrigin.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace fry::net {

std::string originOf(std::string_view url) {
  CURLU* u = curl_url();
  if (!u) return {};
  std::string origin;
  char *scheme = nullptr, *host = nullptr, *port = nullptr;
  const std::string text(url);
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    origin = std::string(scheme) + "://" + host + ":" + port;
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  // The pointers start null and curl_free ignores null, so a failure halfway needs no separate
  // cleanup.
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
  return origin;
}

bool sameOrigin(std::string_view a, std::string_view b) {
  std::string oa = originOf(a);
  return !oa.empty() && oa == originOf(b);
}

}  // namespace fry::net
