#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace fry {
class Node;
}

namespace frybloom {

// What BootUp asks of the consent controller (PrivacyPolicy.INS): its two callbacks, the popup scale,
// the bar switch, init with the root, the stored global values (null when unset) and the report.
class ConsentBridge {
 public:
  virtual ~ConsentBridge() = default;
  virtual void setSeverStringLoaded(std::function<void()> fn) = 0;
  virtual void setAllFormsClosedFun(std::function<void()> fn) = 0;
  virtual void setPopupSize(double scale) = 0;
  virtual void init(fry::Node& root, int width, int height) = 0;
  virtual void setShowEUbar(bool on) = 0;
  virtual nlohmann::json getGlobalValue(const std::string& name) = 0;
  virtual void setGlobalValue(const std::string& name, const nlohmann::json& value) = 0;
  virtual void makeCallbackToServer() = 0;
  // A consent form is on the screen that a player can answer (the one wait start-up allows).
  virtual bool awaitsPlayer() = 0;
  // Start-up cannot wait any longer: the protective answers stand in and the forms close.
  virtual void applyProtectiveAnswers() = 0;
};

// The app's consent controller: PrivacyPolicy::INS() unless another is set (tests set MemoryConsent).
// Setting nullptr goes back to PrivacyPolicy.
ConsentBridge& consentBridge();
void setConsentBridge(std::shared_ptr<ConsentBridge> bridge);

// Answers kept in memory. With no stored agreement the forms close at once, or wait for
// closeForms() (a test stands in for the player there); reports are counted. A stored agreement
// is left to BootUp, as with the real controller.
class MemoryConsent : public ConsentBridge {
 public:
  void setSeverStringLoaded(std::function<void()> fn) override { severStringLoaded = std::move(fn); }
  void setAllFormsClosedFun(std::function<void()> fn) override { allFormsClosedFun = std::move(fn); }
  void setPopupSize(double scale) override { popupSize = scale; }
  void init(fry::Node& root, int width, int height) override;
  void setShowEUbar(bool on) override { showEUbar = on; }
  nlohmann::json getGlobalValue(const std::string& name) override;
  void setGlobalValue(const std::string& name, const nlohmann::json& value) override { values[name] = value; }
  void makeCallbackToServer() override { ++reports; }
  bool awaitsPlayer() override { return formsUp; }
  void applyProtectiveAnswers() override;

  // The player closes the last form (first start).
  void closeForms();

  std::function<void()> severStringLoaded, allFormsClosedFun;
  double popupSize = 1;
  bool showEUbar = true;
  int inits = 0, reports = 0, protectiveAnswers = 0;
  bool formsUp = false;
  // With no stored agreement: the forms wait for closeForms() when true, close at once when false.
  bool formsWaitForPlayer = false;
  nlohmann::json values = nlohmann::json::object();
};

}  // namespace frybloom
