#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/privacy/ConsentHttp.h"
#include "game/privacy/GlobalValues.h"
#include "game/privacy/ScriptObject.h"
#include "game/privacy/ScriptSyntax.h"
#include "runtime/display/Clip.h"

namespace fry::store {
class KeyValueStore;
}

namespace frybloom {

class PubPopup;

// The popup script interpreter: parses the consent server's script, keeps the global values
// and the popup group, builds popups from elements and runs their command lists.
class CtrlEU : public fry::Sprite, public ScriptObject {
 public:
  // What the interpreter needs from its controller and the platform.
  struct Hooks {
    std::function<void()> formsClosed;          // goto=game, after the save
    std::function<void()> openPrivacy;          // goto=privacy and the privacy button
    std::function<double()> popupSize;          // extra vertical scale of the forms
    std::function<std::pair<double, double>()> screenSize;
    std::function<fry::store::KeyValueStore&()> store;  // "pubEU"
    HttpGetText httpGet;
    std::string consentBase;
    std::function<int()> currentYear;  // the device clock's year (the year wheel)
    std::function<bool()> traceEveryForm;  // log every global value when a popup is shown
    bool readStore = true;             // off: every start asks again
  };

  struct Private;  // guards construction: use create()
  CtrlEU(const Private&, Hooks hooks);
  ~CtrlEU() override;
  static std::shared_ptr<CtrlEU> create(Hooks hooks);
  // The last interpreter created (elements reach it through this).
  static CtrlEU* INS();

  // --- consent state
  GlobalValue getVal(std::string_view name) const { return _dicVal.getVal(name); }
  void setVal(std::string_view name, const GlobalValue& value) { _dicVal.setVal(name, value); }
  const GlobalValues& dicVal() const { return _dicVal; }
  GlobalValues& dicVal() { return _dicVal; }
  // Writes the table to "level" of the consent store.
  void save();
  // The consent report; with the due check, only when int_callback is 1.
  void makeCallbackToServer(bool checkDue = true);
  std::string defaultSettingsData;

  // --- the language
  void parse(std::string_view script);
  void parseCmdList(std::string_view commands);
  std::vector<popup_script::Keyed> parseObj(std::string_view text) const { return popup_script::parseObj(text); }
  void gotoPopup(std::string_view name);
  // The consent-settings button: int_from_menu = 1 and the popup "popup_parents_flag". With no
  // such popup to show, nothing changes and the button hides, as it can open nothing.
  void openFromMenu();
  // The last parsed popup group holds the popup the consent-settings button opens.
  bool canOpenFromMenu() const;
  // Hides the consent-settings button while it could open nothing; int_btn_consent is kept, so a
  // later settings script with its form shows the button again.
  void hideMenuButtonWithNothingToOpen();
  // Forms opened from the consent-settings button that offer nothing to answer for this long
  // (game time) and do not close are closed, with the answers they found.
  static constexpr double MENU_STALL_SECONDS = 10;

  // --- display
  PubPopup* curPopUp() const { return _curPopUp.get(); }
  fry::Clip* btnMainPrivacy() const { return _btnMainPrivacy.get(); }
  fry::Clip* btnMainConsent() const { return _btnMainConsent.get(); }
  std::shared_ptr<fry::Clip> btnMainPrivacyPtr() const { return _btnMainPrivacy; }
  std::shared_ptr<fry::Clip> btnMainConsentPtr() const { return _btnMainConsent; }
  fry::Node* shade() const { return _shade.get(); }
  double aspectStageWH = 1280.0 / 768.0;
  std::function<int()> currentYear;
  bool parsed() const { return _parsed; }
  bool formsShown() const { return _shade && _shade->parent() == this; }
  const std::vector<popup_script::Keyed>& popupGroup() const { return _group; }
  // The element under a handle ("this" is the popup container), or nothing.
  fry::Node* element(std::string_view handle) const;
  std::size_t pendingReports() const;
  // How often the forms were closed (goto=game) since creation.
  unsigned formsClosedCount() const { return _formsClosedCount; }
  // A form is up that a player can answer: it has stayed up a moment (popups that move on by
  // themselves do not count) and something on it that is on the screen takes a press.
  bool awaitsPlayer() const;
  static constexpr unsigned SETTLED_FRAMES = 15;

  // --- ScriptObject: top-level keys are paths from the interpreter.
  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;
  fry::Node* scriptPart(std::string_view name) override;

  static constexpr int MAX_COMMAND_DEPTH = 48;

 private:
  void setUp();
  void readConsentStore();
  void makePopup(std::string_view name);
  void removeCurrentPopup();
  void closeForms();
  void screenSizeStretch();
  void parseCmd(std::string_view command);
  void doResult(std::string_view command);
  bool evaluateCondition(std::string_view condition);
  GlobalValue valueOf(std::string_view token) const;
  void installRunner();
  void removeRunner();
  void runEnterFrame();
  void watchMenuForms();
  void menuFormsStep();
  fry::store::KeyValueStore* store() const;

  Hooks _hooks;
  GlobalValues _dicVal;
  std::vector<popup_script::Keyed> _group;
  std::vector<std::pair<std::string, std::shared_ptr<fry::Node>>> _elements;  // table, creation order
  std::vector<std::shared_ptr<fry::Node>> _created;  // every element of the popup (duplicates too)
  std::shared_ptr<PubPopup> _curPopUp;
  std::shared_ptr<fry::Node> _shade;
  std::shared_ptr<fry::Clip> _btnMainPrivacy;
  std::shared_ptr<fry::Clip> _btnMainConsent;
  bool _parsed = false;
  fry::Handle _runner;
  int _depth = 0;
  unsigned _popupGeneration = 0;
  unsigned _formsClosedCount = 0;
  unsigned _framesShown = 0;  // frames the current popup has been up
  bool _startingScript = false;  // a script's top level is running, its group not yet read
  fry::Handle _menuWatch;
  double _menuQuietSince = 0;     // game time (ms) since which nothing could be answered
  GlobalValues _menuAnswers;      // the table as the settings button found it, or as last saved
  double _menuButtonScale = 0;
  std::vector<std::unique_ptr<PendingGet>> _reports;
};

}  // namespace frybloom
