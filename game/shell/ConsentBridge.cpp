#include "game/shell/ConsentBridge.h"

#include "game/shell/PrivacyConsent.h"

namespace frybloom {
namespace {
std::shared_ptr<ConsentBridge>& current() {
  static std::shared_ptr<ConsentBridge> b = std::make_shared<PrivacyConsent>();
  return b;
}
}  // namespace

ConsentBridge& consentBridge() { return *current(); }
void setConsentBridge(std::shared_ptr<ConsentBridge> bridge) {
  current() = bridge ? std::move(bridge) : std::make_shared<PrivacyConsent>();
}

void MemoryConsent::init(fry::Node&, int, int) {
  ++inits;
  if (!getGlobalValue("int_agree").is_null()) {
    if (allFormsClosedFun) allFormsClosedFun();
    return;
  }
  if (severStringLoaded) severStringLoaded();
  if (!formsWaitForPlayer) closeForms();
}

nlohmann::json MemoryConsent::getGlobalValue(const std::string& name) {
  auto it = values.find(name);
  return it == values.end() ? nlohmann::json() : *it;
}

void MemoryConsent::closeForms() {
  if (allFormsClosedFun) allFormsClosedFun();
}

}  // namespace frybloom
