/*
 * Builds the two consent.php addresses, one asking for the script and one reporting the stored
 * values.
 */
#include "game/privacy/ConsentRequests.h"

#include "runtime/net/PercentEncoding.h"

namespace frybloom {

std::string scriptRequestUrl(std::string_view base, std::string_view applicationId, std::string_view platformCode) {
  std::string url(base);
  url += "consent.php?";
  url += "&application_id=" + fry::net::encodeQueryComponent(applicationId);
  url += "&os=" + fry::net::encodeQueryComponent(platformCode);
  return url;
}

std::string reportUrl(std::string_view base, const GlobalValues& values) {
  std::string query;
  for (const auto& [name, value] : values.entries()) {
    if (name == "int_from_menu") continue;
    // The separator goes before each pair but the first: int_iba=0, int_from_menu=1 and
    // int_age=null give "consent.php?int_iba=0&int_age=null".
    if (!query.empty()) query += '&';
    query += fry::net::encodeQueryComponent(name);
    query += '=';
    query += fry::net::encodeQueryComponent(value.text());
  }
  std::string url(base);
  url += "consent.php";
  if (!query.empty()) url += "?" + query;
  return url;
}

}  // namespace frybloom
