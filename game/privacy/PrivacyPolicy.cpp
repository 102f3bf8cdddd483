/*
 * Builds the one consent controller and runs its start-up: INS() creates it, setUp() wires the bar
 * and the viewer, and init() either applies stored consent or asks the server for a popup script.
 * From there three paths compete: the answer in takeScript(), a failure in onRequestError() and
 * the frame count in watchFrame(). _scriptTaken marks the outcome, so an answer that comes after
 * the fallback is dropped. Forms and answers live in _ctrl, which exists after init(); the public
 * accessors tolerate its absence, while the private flow relies on it.
 */
#include "game/privacy/PrivacyPolicy.h"

#include "game/privacy/ScriptNumbers.h"

#include <optional>

#include "game/privacy/BuiltInScripts.h"
#include "game/privacy/ConsentRequests.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/events/Event.h"

namespace frybloom {
namespace {

// Never destroyed in the game (it lives as long as the app); tests drop it between runs.
std::shared_ptr<PrivacyPolicy>* g_instance = nullptr;
// Holds what configure() was given until INS() moves it into a new controller.
std::optional<PrivacyServices>* g_nextServices = nullptr;

void log(const std::string& line) { fry::debugLog("[PrivacyPolicy] " + line); }

}  // namespace

// Complete in this file alone, so other code cannot make the argument that the public constructor
// needs.
struct PrivacyPolicy::Private {};

// _platform reads the stored _services, since the parameter is already moved from; that relies on
// _services being declared before _platform in the class.
PrivacyPolicy::PrivacyPolicy(const Private&, PrivacyServices services)
    : _services(std::move(services)), _platform(_services.applicationId, _services.runtimeVersion) {}

PrivacyPolicy::~PrivacyPolicy() = default;

// A second call before INS() replaces the first; a controller that already exists keeps the
// services it was built with.
void PrivacyPolicy::configure(PrivacyServices services) {
  if (!g_nextServices) g_nextServices = new std::optional<PrivacyServices>();
  *g_nextServices = std::move(services);
}

bool PrivacyPolicy::exists() { return g_instance && *g_instance; }

bool PrivacyPolicy::configured() { return exists() || (g_nextServices && g_nextServices->has_value()); }

PrivacyPolicy& PrivacyPolicy::INS() {
  if (!g_instance) g_instance = new std::shared_ptr<PrivacyPolicy>();
  if (!*g_instance) {
    PrivacyServices services;
    if (g_nextServices && *g_nextServices) {
      services = std::move(**g_nextServices);
      // The moved-from services are dropped, so they cannot be handed to a later controller.
      g_nextServices->reset();
    } else {
      services = desktopPrivacyServices();
    }
    auto policy = fry::make<PrivacyPolicy>(Private{}, std::move(services));
    auto& lib = fry::Library::instance();
    if (lib.has("McPolicy")) {
      policy->buildFrom(lib.symbol("McPolicy"), lib);
      policy->onBuilt();
      policy->start();
    }
    *g_instance = policy;
    // Runs after the instance is stored, so a nested INS() call from here returns this controller
    // instead of building a second one.
    policy->setUp();
  }
  return **g_instance;
}

void PrivacyPolicy::resetForTests() {
  // Services configured for a run that never started would reach the next test's start-up.
  if (g_nextServices) g_nextServices->reset();
  if (!exists()) return;
  // The local pointer keeps the controller alive through the clean-up below, while exists()
  // already answers false.
  std::shared_ptr<PrivacyPolicy> policy = std::move(*g_instance);
  g_instance->reset();
  policy->stopWatch();
  policy->disposeLoading();
  policy->hide();
  policy->hideBar();
  policy->_scriptRequest.reset();
  policy->_policyRequest.reset();
  policy->_cookieRequest.reset();
  if (policy->_ctrl) policy->_ctrl->removeFromParent();
}

void PrivacyPolicy::setUp() {
  setName("PrivacyPolicy");
  _bar = PrivacyBottomBar::create();
  // The controller owns the bar, and the bar owns these callbacks: a strong pointer in them would
  // form a cycle that never frees either.
  std::weak_ptr<PrivacyPolicy> self = std::static_pointer_cast<PrivacyPolicy>(shared_from_this());
  _bar->onOk = [self] {
    if (auto p = self.lock()) {
      p->saveAgree();
      p->hideBar();
    }
  };
  _bar->onLearnMore = [self] {
    auto p = self.lock();
    if (!p) return;
    // The bar's parent is the way to the stage here; without a parent the viewer stays closed, but
    // the link is still requested.
    if (fry::Node* over = p->_bar->parent()) p->show(over);
    const std::string& link = p->_bar->learnMoreLink();
    if (link.empty() || !p->_services.httpGet) return;
    p->_learnMoreRequests.push_back(p->_services.httpGet(link, [link](HttpTextAnswer a) {
      log("learn-more link " + link + (a.ok ? " answered" : " failed: " + a.error));
    }));
  };
  setUpViewer();
}

// --- consent

void PrivacyPolicy::init(fry::Node* parent, double width, double height) {
  if (!_ctrl) {
    std::weak_ptr<PrivacyPolicy> self = std::static_pointer_cast<PrivacyPolicy>(shared_from_this());
    CtrlEU::Hooks hooks;
    hooks.formsClosed = [self] {
      if (auto p = self.lock(); p && p->allFormsClosedFun) p->allFormsClosedFun();
    };
    hooks.openPrivacy = [self] {
      if (auto p = self.lock(); p && p->_ctrl) p->show(p->_ctrl.get());
    };
    hooks.popupSize = [self] {
      auto p = self.lock();
      return p ? p->popupSize : 1.0;
    };
    hooks.screenSize = _services.screenSize;
    hooks.store = _services.consentStore;
    hooks.httpGet = _services.httpGet;
    hooks.consentBase = _services.consentBase;
    hooks.currentYear = _services.currentYear;
    hooks.traceEveryForm = [self] {
      auto p = self.lock();
      return p && p->DEBUG_TRACE_ALLPARM_EVERYFORM == 1;
    };
    // Read once, when the interpreter is created; changing the switch after the first init() has
    // no effect.
    hooks.readStore = DEBUG_POPUP_ALWAYS_ASK_AGE != 1;
    _ctrl = CtrlEU::create(std::move(hooks));
  }
  if (parent) parent->addChild(_ctrl);
  // Designed for a height of 768: a height of 1536 gives scale 2, 384 gives 0.5, and zero or less
  // keeps 1.
  double scale = height > 0 ? height / 768.0 : 1.0;
  _ctrl->setScale(scale);
  _ctrl->setPosition(width / 2, height / 2);
  if (height > 0) _ctrl->aspectStageWH = width / height;

  GlobalValue agree = _ctrl->getVal("int_agree");
  // Consent from an earlier start: the default settings are applied and no script is requested.
  if (agree.isNumber() && agree.toNumber() == 1) {
    _ctrl->parse(_ctrl->defaultSettingsData);
    GlobalValue btn = _ctrl->getVal("int_btn_consent");
    // A horizontal scale of 0 makes the button vanish, which is what a null or non-numeric
    // int_btn_consent leads to.
    _ctrl->btnMainConsent()->setScaleX(btn.isNull() ? 0 : scriptNumber(btn, NumberUse::Scale).value_or(0));
    _ctrl->hideMenuButtonWithNothingToOpen();
    return;
  }
  requestScript();
}

GlobalValue PrivacyPolicy::getGlobalValue(std::string_view name) const {
  return _ctrl ? _ctrl->getVal(name) : GlobalValue();
}

void PrivacyPolicy::setGlobalValue(std::string_view name, const GlobalValue& value) {
  if (_ctrl) _ctrl->setVal(name, value);
}

void PrivacyPolicy::makeCallbackToServer(bool checkDue) {
  if (_ctrl) _ctrl->makeCallbackToServer(checkDue);
}

bool PrivacyPolicy::awaitsPlayer() const { return _ctrl && _ctrl->awaitsPlayer(); }

void PrivacyPolicy::applyProtectiveAnswers() {
  if (!_ctrl) return;
  log("no consent form to answer; the protective answers stand in");
  stopWatch();
  _scriptRequest.reset();
  applyFallback();
}

fry::Clip* PrivacyPolicy::btnMainPrivacy() const { return _ctrl ? _ctrl->btnMainPrivacy() : nullptr; }
fry::Clip* PrivacyPolicy::btnMainConsent() const { return _ctrl ? _ctrl->btnMainConsent() : nullptr; }

void PrivacyPolicy::requestScript() {
  // The race state is reset and the watch started before the request, because a missing httpGet
  // goes straight to onRequestError(), which works on both.
  _scriptTaken = false;
  _watchCount = 0;
  if (!_watch.active()) _watch = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { watchFrame(); });
  if (!_services.httpGet) {
    onRequestError("no web access");
    return;
  }
  std::weak_ptr<PrivacyPolicy> self = std::static_pointer_cast<PrivacyPolicy>(shared_from_this());
  std::string url = scriptRequestUrl(_services.consentBase, _platform.applicationId(), _platform.platformCode());
  _scriptRequest = _services.httpGet(url, [self](HttpTextAnswer answer) {
    if (auto p = self.lock()) p->onScriptAnswer(std::move(answer));
  });
}

void PrivacyPolicy::onScriptAnswer(HttpTextAnswer answer) {
  if (!answer.ok) {
    onRequestError(answer.error);
    return;
  }
  takeScript(answer.body);
}

void PrivacyPolicy::takeScript(const std::string& script) {
  if (_scriptTaken) {
    log("consent script arrived after the fallback; not used");
    return;
  }
  _scriptTaken = true;
  if (severStringLoaded) severStringLoaded();
  // Taken before parse(), so the test below can tell whether this very script closed the forms.
  unsigned closedBefore = _ctrl->formsClosedCount();
  _ctrl->parse(DEBUG_POPUPS_DATA.empty() ? script : DEBUG_POPUPS_DATA);
  _scriptRequest.reset();
  // A script that neither shows a form nor closes them (a cut or broken answer) would leave
  // the start waiting for ever: nobody answered, so the protective fallback stands in.
  if (_ctrl->getVal("int_agree").isNull() && !_ctrl->formsShown() && _ctrl->formsClosedCount() == closedBefore) {
    log("consent script showed no form and did not close the forms; using the fallback");
    applyFallback();
  }
}

// A value of 0 counts as stored too; init() is stricter and skips the request for exactly 1.
bool PrivacyPolicy::keepsStoredAnswers() const { return !_ctrl->getVal("int_agree").isNull(); }

void PrivacyPolicy::onRequestError(const std::string& why) {
  log("consent script request failed: " + why);
  _scriptRequest.reset();
  if (keepsStoredAnswers()) {
    // Consent was given on an earlier start: the defaults must not overwrite those answers.
    log("consent was given before; the stored answers stay");
    // Marks the race as over, so a late script cannot replace the stored answers.
    _scriptTaken = true;
    stopWatch();
    return;
  }
  applyFallback();
  // Puts the counter at its limit: the next frame raises 150 to 151, takes the time-out branch and
  // ends the watch.
  _watchCount = POPUP_REQUST_DELAY;
  if (_ctrl->getVal("int_agree").isNull()) _ctrl->makeCallbackToServer(false);
}

void PrivacyPolicy::watchFrame() {
  // Read before the time-out branch can set the flag; a script taken since the last frame ends the
  // watch here.
  bool taken = _scriptTaken;
  ++_watchCount;
  bool finished = false;
  // The count starts at 0 and rises before this test, so the 151st frame is the first to time out.
  if (_watchCount > POPUP_REQUST_DELAY) {
    if (_scriptRequest && _scriptRequest->pending()) log("no consent script within the watch; using the fallback");
    _scriptRequest.reset();
    if (keepsStoredAnswers()) _scriptTaken = true;
    else applyFallback();
    finished = true;
  }
  if (taken || finished) stopWatch();
}

void PrivacyPolicy::stopWatch() {
  _watch.cancel();
}

void PrivacyPolicy::applyFallback() {
  // Set before parsing, so from here on takeScript() refuses a server script.
  _scriptTaken = true;
  _ctrl->parse(FALLBACK_SCRIPT);
  GlobalValue agree = _ctrl->getVal("int_agree");
  _ctrl->btnMainConsent()->setScaleX(agree.isNull() ? 0 : agree.toNumber());
}

}  // namespace frybloom
