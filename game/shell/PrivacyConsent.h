/*
 * Lets code that knows only ConsentBridge drive the consent controller; the class adds no fields,
 * so the callbacks, popup size and answers live in the controller.
 */
#pragma once
#include "game/shell/ConsentBridge.h"

namespace frybloom {

// The consent bridge over the game's consent controller, PrivacyPolicy::INS().
class PrivacyConsent : public ConsentBridge {
 public:
  void setSeverStringLoaded(std::function<void()> fn) override;
  void setAllFormsClosedFun(std::function<void()> fn) override;
  void setPopupSize(double scale) override;
  void init(fry::Node& root, int width, int height) override;
  void setShowEUbar(bool on) override;
  // Returns a JSON copy, so changing it does not reach the controller without setGlobalValue.
  nlohmann::json getGlobalValue(const std::string& name) override;
  void setGlobalValue(const std::string& name, const nlohmann::json& value) override;
  void makeCallbackToServer() override;
  bool awaitsPlayer() override;
  void applyProtectiveAnswers() override;
};

}  // namespace frybloom
