#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/privacy/GlobalValue.h"
#include "game/privacy/PlatformPrivacy.h"
#include "game/privacy/PrivacyServices.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextFormat.h"

namespace frybloom {

class CtrlEU;
class PrivacyBottomBar;

// The consent controller, one per app: asks the consent server for the popup script at the
// first start, falls back to a built-in script without it, keeps the answers and reports them.
// It is also the privacy-policy viewer (the editor clip McPolicy).
class PrivacyPolicy : public fry::Clip {
 public:
  struct Private;  // guards construction: the one controller is INS()
  PrivacyPolicy(const Private&, PrivacyServices services);
  ~PrivacyPolicy() override;

  // The one controller, created on first use (with the services given to configure(), or the
  // desktop's own).
  static PrivacyPolicy& INS();
  // Services for the controller created next; app/main.cpp calls it before anything asks
  // for INS().
  static void configure(PrivacyServices services);
  // Drops the controller (tests: each builds its own on its own runtime).
  static void resetForTests();
  static bool exists();
  // True once services were given to configure() (or the controller exists), so a caller that
  // brings default services does not replace a test's.
  static bool configured();

  // --- settings (BootUp sets popupSize before init and show_EUbar after it)
  double popupSize = 1;
  bool show_EUbar = false;
  std::function<void()> severStringLoaded;
  std::function<void()> allFormsClosedFun;
  bool btnConfigMagnetCorner = false;
  double btnConfigBorder = 5;
  // Developer switches, all off in the game.
  int DEBUG_POPUP_ALWAYS_ASK_AGE = 0;
  std::string DEBUG_POPUPS_DATA;
  int DEBUG = 0;
  int DEBUG_TRACE_ALLPARM_EVERYFORM = 0;

  static constexpr int POPUP_REQUST_DELAY = 150;
  // How far the policy moves for one notch of a mouse wheel: three of its lines.
  static constexpr double kWheelStep = 90;

  // --- consent
  // Creates the interpreter once, puts it on `parent` at the centre of width x height and
  // starts the consent flow.
  void init(fry::Node* parent, double width, double height);
  GlobalValue getGlobalValue(std::string_view name) const;
  void setGlobalValue(std::string_view name, const GlobalValue& value);
  void makeCallbackToServer(bool checkDue = true);
  // A form is up that a player can answer.
  bool awaitsPlayer() const;
  // Gives up on the forms: the fallback's protective answers stand in and the forms close.
  void applyProtectiveAnswers();
  fry::Clip* btnMainPrivacy() const;
  fry::Clip* btnMainConsent() const;
  CtrlEU* ctrl() const { return _ctrl.get(); }
  const PlatformPrivacy& platform() const { return _platform; }
  const PrivacyServices& services() const { return _services; }

  // --- the viewer
  void show(fry::Node* container);
  void hide();
  bool isOpen() const { return stage() != nullptr; }
  void disposeLoading();
  void disposeScrolling();
  // --- the privacy bar
  void EUzone(fry::Clip* root, double barHeight = 0);
  void hideBar();
  void saveAgree();
  PrivacyBottomBar* bar() const { return _bar.get(); }

 private:
  void setUp();
  // consent flow
  void requestScript();
  void onScriptAnswer(HttpTextAnswer answer);
  void takeScript(const std::string& script);
  void onRequestError(const std::string& why);
  void watchFrame();
  void applyFallback();
  void stopWatch();
  bool keepsStoredAnswers() const;

  PrivacyServices _services;
  PlatformPrivacy _platform;
  std::shared_ptr<CtrlEU> _ctrl;
  std::shared_ptr<PrivacyBottomBar> _bar;
  std::unique_ptr<PendingGet> _scriptRequest;
  bool _scriptTaken = false;
  int _watchCount = 0;
  fry::Handle _watch;

  // viewer (PrivacyPolicyViewer.cpp)
  void setUpViewer();
  void loadingFrame();
  void requestPolicy();
  void showPolicyText(const std::optional<std::string>& text);
  void placeIndicator();
  void cutToWholeLines();
  void dragFrame();
  void scrollBy(double dy);
  fry::Node* policyField() const;
  fry::text::TextFormat _designedFormat;
  double _topLimit = 0;
  double _bottomLimit = 0;
  int _retries = 0;
  int _retryCountdown = 240;
  fry::Handle _loading;
  std::unique_ptr<PendingGet> _policyRequest;
  bool _showingMessage = false;
  bool _pressing = false;
  double _lastY = 0;
  bool _scrollingInstalled = false;
  fry::Handle _dragListener;
  fry::Handle _pressListener;
  fry::Handle _releaseListener;
  fry::Handle _wheelListener;
 public:
  double topLimit() const { return _topLimit; }
  double bottomLimit() const { return _bottomLimit; }
  int retries() const { return _retries; }
  bool showingMessage() const { return _showingMessage; }
  bool loading() const { return _loading.active(); }

 private:
  std::weak_ptr<fry::Node> _euRoot;
  int _euRootFrame = 0;
  double _barHeight = 150;
  std::unique_ptr<PendingGet> _cookieRequest;
  std::vector<std::unique_ptr<PendingGet>> _learnMoreRequests;
};

}  // namespace frybloom
