/*
 * Answers the device extension's calls by function name. A device id comes from a map shared by
 * every context of the run, then from the installed store, and is otherwise made up at random and
 * saved. The store must be set before the first deviceUniqueId call for a type, because once an id
 * is in the map the store is not asked again.
 */
#include "platform/extensions/DesktopKorvantContext.h"

#include <map>
#include <random>

namespace fry::ext {
namespace {

DesktopKorvantContext::IdStore& idStore() {
  static DesktopKorvantContext::IdStore s;
  return s;
}

// Gives 32 hex digits grouped 8-4-4-4-12, so 36 characters with the hyphens.
std::string randomId() {
  std::random_device rd;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string out;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    out += "0123456789abcdef"[hex(rd)];
  }
  return out;
}

}  // namespace

std::shared_ptr<frybloom::ports::NativeContext> createNativeContext(const std::string& contextId) {
  if (contextId == DesktopKorvantContext::ID) return std::make_shared<DesktopKorvantContext>();
  return nullptr;
}

void DesktopKorvantContext::setIdStore(IdStore s) { idStore() = std::move(s); }

const std::string& DesktopKorvantContext::contextId() const {
  static const std::string id = ID;
  return id;
}

nlohmann::json DesktopKorvantContext::call(const std::string& function, const std::vector<nlohmann::json>& args) {
  if (function == "isSupported") return true;
  if (function == "version") return "1.0.0-desktop";
  if (function == "implementation") return "desktop";
  if (function == "deviceUniqueId") {
    std::string type = !args.empty() && args[0].is_string() ? args[0].get<std::string>() : "vendor";
    static std::map<std::string, std::string> thisRun;
    auto& id = thisRun[type];
    if (id.empty() && idStore().load) id = idStore().load(type);
    if (id.empty()) {
      id = randomId();
      if (idStore().save) idStore().save(type, id);
    }
    return id;
  }
  if (function == "addEventListener") {
    if (!args.empty() && args[0].is_string()) listening_.push_back(args[0].get<std::string>());
    return nullptr;
  }
  // An unknown function name is not an error: it gets null, as addEventListener does.
  return nullptr;
}

}  // namespace fry::ext
