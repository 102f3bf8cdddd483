#include "game/privacy/PrintConsent.h"

#include <ostream>

#include "game/privacy/GlobalValues.h"
#include "runtime/net/Json.h"
#include "runtime/store/Stores.h"

namespace frybloom {
namespace {

// The stores folder holds one file per store, named after it.
bool hasConsentStore(const std::filesystem::path& privateDir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(privateDir / "stores", ec))
    if (entry.path().stem() == "pubEU") return true;
  return false;
}

}  // namespace

std::string storedConsentJson(const std::filesystem::path& privateDir) {
  if (!hasConsentStore(privateDir)) return "{}";
  fry::store::Stores stores(privateDir);
  auto level = stores.open("pubEU").get("level");
  if (!level || !level->is_object()) return "{}";
  // Through the table, so what is printed is what the game reads.
  GlobalValues values;
  values.assignJson(*level);
  return fry::net::writeJson(values.toJson());
}

int printConsent(std::ostream& out, const std::filesystem::path& privateDir) {
  out << storedConsentJson(privateDir) << "\n";
  return out ? 0 : 1;
}

}  // namespace frybloom
