/*
 * Holds the process-wide consent controller, a PrivacyConsent until another is set, and the form
 * flow of the in-memory one. There init opens the forms only while int_agree is unset, and both
 * ways of closing them lower formsUp before the all-closed callback runs.
 */
#include "game/shell/ConsentBridge.h"

#include "game/shell/PrivacyConsent.h"

namespace frybloom {
namespace {
std::shared_ptr<ConsentBridge>& current() {
  static std::shared_ptr<ConsentBridge> b = std::make_shared<PrivacyConsent>();
  return b;
}
}  // namespace

// Do not keep this reference across setConsentBridge, which gives up its share in the old
// controller.
ConsentBridge& consentBridge() { return *current(); }
void setConsentBridge(std::shared_ptr<ConsentBridge> bridge) {
  current() = bridge ? std::move(bridge) : std::make_shared<PrivacyConsent>();
}

void MemoryConsent::init(fry::Node&, int, int) {
  ++inits;
  if (!getGlobalValue("int_agree").is_null()) return;
  if (severStringLoaded) severStringLoaded();
  formsUp = true;
  if (!formsWaitForPlayer) closeForms();
}

void MemoryConsent::applyProtectiveAnswers() {
  ++protectiveAnswers;
  values["int_iba"] = 0;
  values["int_coppa"] = 1;
  values["int_coppa_eu"] = 1;
  closeForms();
}

nlohmann::json MemoryConsent::getGlobalValue(const std::string& name) {
  auto it = values.find(name);
  return it == values.end() ? nlohmann::json() : *it;
}

void MemoryConsent::closeForms() {
  formsUp = false;
  if (allFormsClosedFun) allFormsClosedFun();
}

}  // namespace frybloom
