/*
 * Puts a consent bar along the bottom edge of the stage, with a message, a "learn more" link and
 * an OK button. The bar is built from a library symbol when there is one, and setUp fills in the
 * text field if it is still lacking. show attaches the bar to the container's stage and records
 * the stage height, then setBarHeight lays everything out from the stored texts. Presses end in
 * the onOk and onLearnMore callbacks, which may be unset.
 */
#include "game/privacy/PrivacyBottomBar.h"

#include "game/privacy/BarTextFit.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextEvent.h"
#include "runtime/text/TextField.h"

namespace frybloom {
namespace {

// Counts characters as the text field does, not bytes, so the result can serve as a format range.
std::size_t characters(std::string_view s) { return fry::text::StyledText(s, {}).length(); }

std::string escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

}  // namespace

std::shared_ptr<PrivacyBottomBar> PrivacyBottomBar::create() {
  auto bar = fry::make<PrivacyBottomBar>();
  auto& lib = fry::Library::instance();
  if (lib.has("McPrivacyBottomBar")) {
    bar->buildFrom(lib.symbol("McPrivacyBottomBar"), lib);
    bar->onBuilt();
    bar->start();
  }
  bar->setUp();
  return bar;
}

void PrivacyBottomBar::setUp() {
  setName("PrivacyBottomBar");
  if (!field()) {
    auto tf = fry::make<fry::TextField>();
    tf->setName("txt");
    tf->setSize(880, 200);
    tf->setX(-610);
    addChild(tf);
  }
  // Lines are broken by the bar's fitting, not by the field.
  field()->setWordWrap(false);
  field()->setMultiline(true);
  field()->setSelectable(false);
  listen(*field(), fry::ev::LINK, [this](fry::Event& e) {
    if (auto* te = e.as<fry::TextEvent>(); te && te->text == LINK_EVENT && onLearnMore) onLearnMore();
  });
  listen(*this, fry::ev::MOUSE_DOWN, [this](fry::Event& e) { pressed(e); });
}

fry::TextField* PrivacyBottomBar::field() const { return child<fry::TextField>("txt"); }

// Null when the button, its inner clip or the field is absent, so callers must check.
fry::TextField* PrivacyBottomBar::okField() const {
  fry::Node* ok = getChildByName("btnOk");
  fry::Node* clip = ok ? ok->getChildByName("txt") : nullptr;
  return clip ? clip->child<fry::TextField>("txt") : nullptr;
}

void PrivacyBottomBar::pressed(fry::Event& e) {
  auto* pe = e.as<fry::PointerEvent>();
  fry::Node* ok = getChildByName("btnOk");
  fry::Node* target = dynamic_cast<fry::Node*>(e.target());
  // A press on the button or anything inside it counts as OK and never reaches the link test.
  if (ok && target && (target == ok || ok->contains(target))) {
    if (onOk) onOk();
    return;
  }
  fry::Node* link = getChildByName("link");
  if (pe && link && link->visible() && link->hitTestPoint(pe->stageX, pe->stageY) && onLearnMore) onLearnMore();
}

void PrivacyBottomBar::show(fry::Node* container, double barHeight, const std::string& message,
                            const std::string& learnMore, const std::string& learnMoreLink, const std::string& okText) {
  _link = learnMoreLink;
  fry::Stage* s = container ? container->stage() : nullptr;
  if (!s) return;
  s->addChild(self());
  setX(s->stageWidth() / 2);
  double scale = s->stageHeight() / 768.0;
  setScale(scale);
  setY(s->stageHeight() - _height * scale);
  // setBarHeight needs this height to anchor the bar, so it must be set first.
  _stageHeight = s->stageHeight();
  // An empty text keeps the one from an earlier call.
  if (!message.empty()) _message = message;
  if (!learnMore.empty()) _learnMore = learnMore;
  setBarHeight(barHeight);
  if (fry::TextField* ok = okField()) {
    ok->setWordWrap(false);
    barWriteInArea(*ok, okText, 1, 28);
  }
}

void PrivacyBottomBar::setBarHeight(double h) {
  _height = h;
  if (fry::Node* bg = getChildByName("bg")) bg->setHeight(h);
  fry::Node* ok = getChildByName("btnOk");
  if (ok) {
    ok->setY(h / 2);
    ok->setScale(1.5);
    // A button taller than the bar is shrunk to h + 10: at h = 60, a height of 90 becomes 70. The
    // overhang is corrected at the end.
    if (ok->height() > h) {
      double factor = (h + 10) / ok->height();
      ok->setScale(1.5 * factor);
    }
  }
  fry::TextField* tf = field();
  if (tf) {
    tf->setHeight(h);
    BarFit fit = barWriteInArea(*tf, _message + " " + _learnMore, 3, 48);
    std::string fitted = tf->text();
    fry::text::StyledText chars(fitted, {});
    // Drops the link text and its separator from the fitted text: 14 characters with a 4-character
    // link keep 9. Text too short for both keeps 0.
    std::size_t keep = chars.length() > characters(_learnMore) + 1 ? chars.length() - characters(_learnMore) - 1 : 0;
    std::string head = fitted.substr(0, chars.byteOffset(keep));
    std::string markup;
    // Going byte by byte is harmless to UTF-8, since bytes of multi-byte characters never match
    // the escaped ones.
    for (char c : head) markup += c == '\n' ? std::string("<br>") : escaped(std::string_view(&c, 1));
    markup += " <a href=\"event:" + std::string(LINK_EVENT) + "\">" + escaped(_learnMore) + "</a>";
    tf->setHtmlText(markup);
    fry::text::TextFormat sized;
    sized.size = fit.size;
    tf->setTextFormat(sized);
    fry::text::TextFormat link;
    link.size = fit.size;
    link.color = LINK_COLOR;
    link.bold = true;
    int total = tf->length();
    // The link is the tail of the field: length 14 with a 4-character link starts at 10.
    int first = total - static_cast<int>(characters(_learnMore));
    tf->setTextFormat(link, first, total);
    if (fry::Node* area = getChildByName("link")) {
      if (auto box = tf->getCharBoundaries(first)) area->setPosition(tf->x() + box->x, box->y + 5);
    }
  }
  if (_stageHeight > 0) {
    setY(_stageHeight - h * scaleY());
    if (ok) {
      // A negative value is how far the button's lower edge passes the stage bottom; dividing by
      // the scale turns it into bar units.
      double out = _stageHeight - (y() + scaleY() * (ok->y() + ok->height() / 2));
      if (out < 0) ok->setY(ok->y() + out / scaleY());
    }
  }
}

}  // namespace frybloom
