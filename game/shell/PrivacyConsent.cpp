/*
 * Forwards consent calls to the one controller behind PrivacyPolicy::INS() and keeps nothing
 * itself, so two PrivacyConsent objects act on the same state.
 */
#include "game/shell/PrivacyConsent.h"

#include "game/privacy/PrivacyPolicy.h"

namespace frybloom {

// The controller has one slot for this function: a later call replaces the earlier one.
void PrivacyConsent::setSeverStringLoaded(std::function<void()> fn) { PrivacyPolicy::INS().severStringLoaded = std::move(fn); }
void PrivacyConsent::setAllFormsClosedFun(std::function<void()> fn) { PrivacyPolicy::INS().allFormsClosedFun = std::move(fn); }
void PrivacyConsent::setPopupSize(double scale) { PrivacyPolicy::INS().popupSize = scale; }
void PrivacyConsent::init(fry::Node& root, int width, int height) { PrivacyPolicy::INS().init(&root, width, height); }
void PrivacyConsent::setShowEUbar(bool on) { PrivacyPolicy::INS().show_EUbar = on; }

nlohmann::json PrivacyConsent::getGlobalValue(const std::string& name) {
  // The controller's own value type stops here; callers of the bridge see only JSON, and
  // setGlobalValue converts the other way before storing.
  return PrivacyPolicy::INS().getGlobalValue(name).toJson();
}

void PrivacyConsent::setGlobalValue(const std::string& name, const nlohmann::json& value) {
  PrivacyPolicy::INS().setGlobalValue(name, GlobalValue::fromJson(value));
}

void PrivacyConsent::makeCallbackToServer() { PrivacyPolicy::INS().makeCallbackToServer(); }
bool PrivacyConsent::awaitsPlayer() { return PrivacyPolicy::INS().awaitsPlayer(); }
void PrivacyConsent::applyProtectiveAnswers() { PrivacyPolicy::INS().applyProtectiveAnswers(); }

}  // namespace frybloom
