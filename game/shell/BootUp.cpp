#include "game/shell/BootUp.h"

#include <stdexcept>

#include "game/ads/AdId.h"
#include "game/shell/ConsentBridge.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

std::shared_ptr<BootUp>& single() {
  static std::shared_ptr<BootUp> s;
  return s;
}
bool g_constructing = false;

// A consent answer as a number: numbers as they are, Booleans 0 and 1, texts read as numbers.
std::optional<double> numberOf(const nlohmann::json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) {
    try {
      std::size_t used = 0;
      const std::string s = v.get<std::string>();
      double d = std::stod(s, &used);
      if (used == s.size()) return d;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

bool missingOrNonZero(const std::string& name) {
  auto v = consentBridge().getGlobalValue(name);
  if (v.is_null()) return true;
  auto n = numberOf(v);
  return !n || *n != 0;
}

}  // namespace

std::shared_ptr<BootUp> BootUp::init() {
  if (!single()) {
    g_constructing = true;
    try {
      single() = fry::make<BootUp>();
    } catch (...) {
      g_constructing = false;
      throw;
    }
    g_constructing = false;
    // The identifier may already have come during construction; the handler waits a frame anyway.
  }
  return single();
}

BootUp& BootUp::instance() {
  if (!single()) throw std::logic_error("Call init method first");
  return *single();
}

bool BootUp::exists() { return single() != nullptr; }

void BootUp::resetForTests() {
  if (single()) single()->removeFromParent();
  single().reset();
}

BootUp::BootUp() {
  if (!g_constructing) throw std::logic_error("Instantiate with init() first");
  setName("BootUp");
  // Subscribe first: where the identifier service is missing the answer comes inside init().
  idListener_ = AdId::addEventListener(AdId::IDFA_RECEIVED, [this](fry::Event&) { onAdvertiserId(); });
  AdId::init();
}

void BootUp::onAdvertiserId() {
  idListener_.cancel();
  _advertiserId = AdId::instance().id();
  _trackingEnabled = AdId::instance().trackingEnabled();
  // One frame later: the root's first frame has finished setting up its services by then.
  frameWait_ = on(fry::ev::ENTER_FRAME, [this](fry::Event&) {
    frameWait_.cancel();
    startConsent();
  });
}

void BootUp::startConsent() {
  ConsentBridge& consent = consentBridge();
  consent.setSeverStringLoaded([this] { consentDataLoaded(); });
  consent.setAllFormsClosedFun([this] { consentComplete(); });
  consent.setPopupSize(1.19);
  fry::Node* root = parent();
  consent.init(root ? *root : static_cast<fry::Node&>(*this), STAGE_WIDTH, STAGE_HEIGHT);
  consent.setShowEUbar(false);
  watchConsent();
}

// Consent is complete as soon as a value for "int_agree" is held (an earlier start gave it), or
// when the forms close. The one wait allowed is a form on the screen for a player to answer: a
// script that neither shows one nor closes the forms cannot hold start-up.
void BootUp::watchConsent() {
  stalledFrames_ = 0;
  consentWaitStep();
  if (_bootUpStarted && !consentWatch_.active())
    consentWatch_ = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { consentWaitStep(); });
}

void BootUp::consentWaitStep() {
  if (_bootUpStarted) {
    ConsentBridge& consent = consentBridge();
    if (consent.awaitsPlayer()) {
      stalledFrames_ = 0;
    } else if (!consent.getGlobalValue("int_agree").is_null()) {
      consentComplete();
    } else if (++stalledFrames_ > CONSENT_STALL_SECONDS * fry::Runtime::current().frameRate()) {
      giveUpWaiting();
    }
  }
  if (!_bootUpStarted && consentWatch_.active()) {
    consentWatch_.cancel();
  }
}

void BootUp::giveUpWaiting() {
  fry::debugLog("BootUp: no consent form to answer and the forms did not close; protective answers");
  ConsentBridge& consent = consentBridge();
  consent.applyProtectiveAnswers();
  if (!_bootUpStarted) return;
  // The controller could not close its forms either: the answers are set here.
  consent.setGlobalValue("int_iba", 0);
  consent.setGlobalValue("int_coppa", 1);
  consent.setGlobalValue("int_coppa_eu", 1);
  consentComplete();
}

fry::Node* BootUp::rootChild(const char* name) const { return parent() ? parent()->getChildByName(name) : nullptr; }

void BootUp::consentDataLoaded() {
  if (auto* mc = rootChild("consentLoadingMc")) mc->setVisible(false);
}

void BootUp::consentComplete() {
  ConsentBridge& consent = consentBridge();
  if (_bootUpStarted) {
    if (auto* mc = rootChild("consentLoadingMc")) mc->setVisible(false);
    for (const char* n : {"loadbar", "loading_txt", "Loader_txt"})
      if (auto* c = rootChild(n)) c->setVisible(true);
    _bootUpStarted = false;
  }
  // A device that limits ad tracking refuses interest-based adverts, whatever was answered.
  if (_trackingEnabled) consent.setGlobalValue("int_iba", 0);
  auto iba = numberOf(consent.getGlobalValue("int_iba"));
  _IBA = iba && *iba == 1;
  consent.makeCallbackToServer();
  fry::Event e(CONSENT_ACQUIRE);
  auto keep = self();
  dispatch(e);
  _isInit = true;
}

bool BootUp::isCoppa() const { return missingOrNonZero("int_coppa"); }
bool BootUp::isCoppaEU() const { return missingOrNonZero("int_coppa_eu"); }

std::string BootUp::getContentRating() const {
  auto v = consentBridge().getGlobalValue("str_content_rating");
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  return v.dump();
}

void BootUp::addConfigBtn(fry::Node& parent) {
  auto& lib = fry::Library::instance();
  if (!lib.has("BtnConfigMc")) {
    fry::debugLog("BootUp: no BtnConfigMc in the library, no settings button");
    return;
  }
  parent.addChild(lib.create("BtnConfigMc"));
}

}  // namespace frybloom
