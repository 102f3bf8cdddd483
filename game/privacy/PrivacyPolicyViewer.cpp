// The display side of the consent controller: the privacy-policy viewer and the privacy bar.
#include <cmath>

#include "game/privacy/PolicyMarkup.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "game/privacy/PrivacyFiles.h"
#include "game/privacy/PrivacyPolicy.h"
#include "runtime/base/Utf8.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/net/Json.h"
#include "runtime/text/TextField.h"

namespace frybloom {
namespace {

constexpr const char* PLEASE_CONNECT = "Please connect to Internet to read our Privacy Rules";
// Counted in characters, not bytes; a shorter text, such as the empty one a missing file gives, is
// replaced by PLEASE_CONNECT.
constexpr std::size_t MIN_POLICY_CHARS = 3000;
constexpr int RETRY_FRAMES = 240;
constexpr int MAX_RETRIES = 5;
constexpr std::uint32_t POLICY_LINK_COLOR = 0x00C26F;

void log(const std::string& line) { fry::debugLog("[PrivacyPolicy] " + line); }

}  // namespace

fry::Node* PrivacyPolicy::policyField() const { return getChildByName("txt"); }

// Shows the cached policy at once, then asks for a fresh one. The field's position and format must
// be saved before showPolicyText() runs, because that call may move the field and switch it to the
// large message size.
void PrivacyPolicy::setUpViewer() {
  auto* field = dynamic_cast<fry::TextField*>(policyField());
  if (!field) {
    // Without the artwork there is still a field to show the policy in.
    auto tf = fry::make<fry::TextField>();
    tf->setName("txt");
    tf->setSize(940, 640);
    tf->setPosition(-500, -340);
    tf->setMultiline(true);
    tf->setWordWrap(true);
    addChild(tf);
    field = tf.get();
  }
  field->setSelectable(false);
  _topLimit = field->y();
  _designedFormat = field->defaultTextFormat();
  showPolicyText(readPrivacyFile(_services.privateFolder, POLICY_FILE));
  requestPolicy();
  _loading = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { loadingFrame(); });
}

void PrivacyPolicy::requestPolicy() {
  if (!_services.httpGet) return;
  std::weak_ptr<PrivacyPolicy> self = std::static_pointer_cast<PrivacyPolicy>(shared_from_this());
  _policyRequest = _services.httpGet(_services.consentBase + "privacypolicy-apps.html", [self](HttpTextAnswer a) {
    auto p = self.lock();
    if (!p) return;
    // A failure leaves the loading watch running, so loadingFrame() can try again; an answer ends
    // it just below.
    if (!a.ok) {
      log("privacy policy request failed: " + a.error);
      p->_policyRequest.reset();
      return;
    }
    p->disposeLoading();
    p->showPolicyText(policyPageToMarkup(a.body));
    p->_policyRequest.reset();
  });
}

// Runs once a frame until disposeLoading(). It gives up when the clip passed to EUzone() has left
// the frame it was on then; without such a clip, or once it is gone, that test is skipped.
void PrivacyPolicy::loadingFrame() {
  if (auto root = std::dynamic_pointer_cast<fry::Clip>(_euRoot.lock()); root && root->currentFrame() != _euRootFrame) {
    disposeLoading();
    return;
  }
  if (!_showingMessage || _retries >= MAX_RETRIES) return;
  // Counts down while the message shows: five retries, 240 frames apart, put the last one on the
  // 1200th such frame.
  if (--_retryCountdown > 0) return;
  _retryCountdown = RETRY_FRAMES;
  ++_retries;
  requestPolicy();
}

void PrivacyPolicy::disposeLoading() {
  _loading.cancel();
}

void PrivacyPolicy::showPolicyText(const std::optional<std::string>& text) {
  auto* field = dynamic_cast<fry::TextField*>(policyField());
  if (!field) return;
  if (!text || fry::utf8::length(*text) < MIN_POLICY_CHARS) {
    field->setHeight(500);
    fry::text::TextFormat big;
    big.size = 35;
    field->setDefaultTextFormat(big);
    field->setText(PLEASE_CONNECT);
    _showingMessage = true;
    // The lower limit is still 0 before a policy has been laid out, so at first the message sits
    // at y 0.
    field->setY(_bottomLimit);
    placeIndicator();
    return;
  }
  _showingMessage = false;
  // The message's large size is not the policy's.
  field->setDefaultTextFormat(_designedFormat);
  field->setY(-340);
  placeIndicator();
  field->setHeight(15000);
  fry::text::TextFormat linkStyle;
  linkStyle.bold = true;
  linkStyle.color = POLICY_LINK_COLOR;
  field->setLinkStyle(linkStyle);
  field->setHtmlText(*text);
  // Caches the markup as the field gives it back, so the next start can show a policy before the
  // server answers.
  writePrivacyFile(_services.privateFolder, POLICY_FILE, field->htmlText());
  // Replaces the provisional 15000 with the measured text height plus a margin of 100.
  field->setHeight(field->textHeight() + 100);
  // At this y the field's lower edge rests at 400: a field 3000 high may go up to -2600.
  _bottomLimit = 400 - field->fieldHeight();
}

// Call after moving the field, as both the line window and the thumb depend on its y. The thumb
// runs from -260 at the top limit to 295 at the bottom one; with limits -340 and -2600, a field at
// -1470 is halfway and puts it at 17.5.
void PrivacyPolicy::placeIndicator() {
  cutToWholeLines();
  fry::Node* field = policyField();
  fry::Node* thumb = getChildByName("btnScroll");
  if (!field || !thumb) return;
  double span = _bottomLimit - _topLimit;
  double at = span == 0 ? 0 : (field->y() - _topLimit) / span;
  thumb->setY(-260 + 555 * at);
}

void PrivacyPolicy::cutToWholeLines() {
  // The card's reading window, `textWindow` (an invisible shape): a line it would cut is not drawn,
  // so the text starts and ends on a whole line wherever it is scrolled to.
  auto* field = dynamic_cast<fry::TextField*>(policyField());
  fry::Node* window = getChildByName("textWindow");
  if (!field || !window) return;
  fry::Rect r = window->getBounds(this);
  double scale = field->scaleY() != 0 ? field->scaleY() : 1;
  // Converts the window from the viewer's coordinates to the field's own: a window top at -300
  // over a field at -500 with scale 2 gives 100.
  field->setLineWindow(std::pair{(r.y - field->y()) / scale, (r.bottom() - field->y()) / scale});
}

// The container just leads to the stage; the viewer is added to the stage itself, above what is
// already there. A container that is off the stage leaves everything unchanged.
void PrivacyPolicy::show(fry::Node* container) {
  fry::Stage* s = container ? container->stage() : nullptr;
  if (!s) return;
  // Guards against doubled listeners when show() is called on an open viewer, which would scroll
  // twice per notch.
  if (!_scrollingInstalled) {
    _scrollingInstalled = true;
    _dragListener = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { dragFrame(); });
    _pressListener = on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) {
      e.stopPropagation();
      auto* pe = e.as<fry::PointerEvent>();
      _lastY = pe ? pe->stageY : 0;
      fry::Node* close = getChildByName("btnClose");
      fry::Node* target = dynamic_cast<fry::Node*>(e.target());
      // The press may land on the button or on a child inside it. hide() clears _pressing, and
      // returning here keeps it clear; otherwise the next opening would drag without a press.
      if (close && target && (target == close || close->contains(target))) {
        hide();
        return;
      }
      _pressing = true;
    });
    // Listens on the stage, so letting go outside the viewer also ends the drag.
    _releaseListener = s->on(fry::ev::MOUSE_UP, [this](fry::Event&) { _pressing = false; });
    // A parent at a desktop reads with the mouse wheel; a notch moves three lines.
    _wheelListener = on(fry::ev::MOUSE_WHEEL, [this](fry::Event& e) {
      e.stopPropagation();
      if (auto* pe = e.as<fry::PointerEvent>()) scrollBy(pe->delta * kWheelStep);
    });
  }
  s->addChild(self());
  setPosition(s->stageWidth() / 2, s->stageHeight() / 2);
  setScale(s->stageHeight() / 768.0);
}

void PrivacyPolicy::dragFrame() {
  if (!_pressing || !stage()) return;
  fry::Node* field = policyField();
  if (!field) return;
  double y = stage()->pointer().position().y;
  // Pointer moves are in stage units; the field moves in the viewer's.
  scrollBy((y - _lastY) / (scaleY() != 0 ? scaleY() : 1));
  _lastY = y;
}

// Shared by drag and wheel. A positive dy moves the text down, towards its start. The limits are y
// values of the field, so the bottom limit is the smaller number for a long policy.
void PrivacyPolicy::scrollBy(double dy) {
  fry::Node* field = policyField();
  if (!field) return;
  field->setY(field->y() + dy);
  if (field->y() > _topLimit) field->setY(_topLimit);
  if (field->y() < _bottomLimit) field->setY(_bottomLimit);
  placeIndicator();
}

void PrivacyPolicy::disposeScrolling() {
  if (!_scrollingInstalled) return;
  // Lets the next show() install the listeners again.
  _scrollingInstalled = false;
  _pressing = false;
  _dragListener.cancel();
  _pressListener.cancel();
  _releaseListener.cancel();
  _wheelListener.cancel();
}

void PrivacyPolicy::hide() {
  if (!parent()) return;
  // Must come before the removal is forgotten about: the release listener sits on the stage and
  // would outlive the viewer's place there.
  disposeScrolling();
  removeFromParent();
}

// --- the privacy bar

void PrivacyPolicy::EUzone(fry::Clip* root, double barHeight) {
  show_EUbar = true;
  _barHeight = barHeight != 0 ? barHeight : 150;
  if (root) {
    // Held weakly, so the bar's host can be destroyed while the notice request is under way; the
    // frame number is what loadingFrame() compares against.
    _euRoot = root->weak();
    _euRootFrame = root->currentFrame();
  }
  if (!_services.httpGet) return;
  std::weak_ptr<PrivacyPolicy> self = std::static_pointer_cast<PrivacyPolicy>(shared_from_this());
  _cookieRequest = _services.httpGet(_services.consentBase + "cookie.privacy.php", [self](HttpTextAnswer a) {
    auto p = self.lock();
    if (!p) return;
    p->_cookieRequest.reset();
    if (!a.ok) {
      log("cookie notice request failed: " + a.error);
      return;
    }
    auto agreed = readPrivacyFile(p->_services.privateFolder, AGREE_FILE);
    // Checked when the answer arrives, not when it is requested, so an OK pressed in between
    // counts. DEBUG set to 1 overrides this and the server's "ans".
    if (agreed && GlobalValue(*agreed).toInt() != 0 && p->DEBUG != 1) return;
    auto answer = fry::net::parseJson(a.body);
    if (!answer || !answer->is_object()) return;
    auto text = [&](const char* key) {
      auto it = answer->find(key);
      return it != answer->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto ans = answer->find("ans");
    bool show = ans != answer->end() && GlobalValue::fromJson(*ans).toBool();
    if (!show && p->DEBUG != 1) return;
    auto root = p->_euRoot.lock();
    // hideBar() may have run, or the host may be gone, since the request started.
    if (!p->show_EUbar || !root) return;
    std::string ok = text("okay_button_msg");
    p->_bar->show(root.get(), p->_barHeight, text("text_msg"), text("learn_more_msg"), text("learn_more_link"),
                  ok.empty() ? "Okay" : ok);
  });
}

void PrivacyPolicy::hideBar() {
  // Clearing the flag also stops a notice still under way from raising the bar when it arrives.
  show_EUbar = false;
  if (_bar) _bar->removeFromParent();
}

// EUzone() reads this record back as a number, and a non-zero value keeps the bar away on later
// starts.
void PrivacyPolicy::saveAgree() { writePrivacyFile(_services.privateFolder, AGREE_FILE, "1"); }

}  // namespace frybloom
