/*
 * Shows editable or static text as a display node whose content and measurements live in a text
 * layout. Content and box setters run through change(), which requests a repaint only when the
 * layout's revision moved. A press remembers the link under it, and a click on the same target
 * follows it, either as a dispatched event or through the shared opener. At most one field holds
 * the focus, and while it does, it listens on its stage for keys and for presses elsewhere.
 */
#include "runtime/text/TextField.h"

#include <algorithm>
#include <memory>

#include "runtime/base/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"

namespace fry {
namespace {

// Weak, so holding the focus doesn't keep a field alive; once the field is gone, lock() gives null
// and nothing is focused.
std::weak_ptr<Node>& focusedField() {
  static std::weak_ptr<Node> field;
  return field;
}

TextField::LinkOpener& linkOpener() {
  static TextField::LinkOpener opener;
  return opener;
}

bool isWebAddress(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWithNoCase("https://") || startsWithNoCase("http://");
}

// Classic index pairs: begin -1 is the whole text, end -1 one character from begin.
std::pair<size_t, size_t> range(int begin, int end, size_t length) {
  // With length 10, (3, -1) gives {3, 4} and (12, -1) gives the empty {10, 10}. A reversed pair is
  // passed on as it is; the layout's setFormat ignores it.
  if (begin < 0) return {0, length};
  size_t b = static_cast<size_t>(begin);
  size_t e = end < 0 ? b + 1 : static_cast<size_t>(end);
  return {std::min(b, length), std::min(e, length)};
}

}  // namespace

// The prefix matches in any case. A bare "event:" gives an empty string, not nullopt, so it still
// counts as an event link.
std::optional<std::string> linkEventText(std::string_view url) {
  constexpr std::string_view prefix = "event:";
  if (url.size() < prefix.size()) return std::nullopt;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return std::nullopt;
  return std::string(url.substr(prefix.size()));
}

TextField::TextField() {
  layout_.setSize(100, 100);
  press_ = on(ev::MOUSE_DOWN, [this](Event& e) { onPress(e); });
  click_ = on(ev::CLICK, [this](Event& e) { onClick(e); });
}

TextField::~TextField() {
  if (focusedField().lock().get() == this) focusedField().reset();
}

template <class Change>
void TextField::change(Change&& apply) {
  // Read before the change runs. Setting identical text, or a default format while the field has
  // text, leaves the revision alone and costs no repaint.
  uint64_t before = layout_.revision();
  apply();
  if (layout_.revision() != before) invalidate();
}

void TextField::setLineWindow(std::optional<std::pair<double, double>> window) {
  change([&] { layout_.setLineWindow(window); });
}

void TextField::setText(std::string_view utf8) {
  change([&] { layout_.setText(utf8); });
}

void TextField::setHtmlText(std::string_view markup) {
  change([&] { layout_.setHtmlText(markup); });
}

void TextField::appendText(std::string_view utf8) {
  // An empty range at the end: the new text takes the last character's format, or the default one
  // in an empty field.
  change([&] { layout_.replaceText(layout_.length(), layout_.length(), utf8); });
}

void TextField::replaceText(int begin, int end, std::string_view utf8) {
  // Checked before the casts, which would turn a negative index into a huge one.
  if (begin < 0 || end < begin) return;
  change([&] { layout_.replaceText(static_cast<size_t>(begin), static_cast<size_t>(end), utf8); });
}

void TextField::setDefaultTextFormat(const text::TextFormat& format) {
  change([&] { layout_.setDefaultFormat(format); });
}

text::TextFormat TextField::getTextFormat(int begin, int end) const {
  auto [b, e] = range(begin, end, layout_.length());
  return layout_.format(b, e);
}

void TextField::setTextFormat(const text::TextFormat& format, int begin, int end) {
  auto [b, e] = range(begin, end, layout_.length());
  // Copies of the bindings: clang 14 cannot capture structured bindings.
  change([&, from = b, to = e] { layout_.setFormat(format, from, to); });
}

// These two bypass change() and request no repaint themselves; markup is parsed in setHtmlText.
void TextField::setCondenseWhite(bool on) { layout_.setCondenseWhite(on); }
void TextField::setLinkStyle(const text::TextFormat& style) { layout_.setLinkStyle(style); }

void TextField::setLanguage(std::string_view language) {
  change([&] { layout_.setLanguage(language); });
}

void TextField::setWidth(double w) { setSize(w, layout_.height()); }
void TextField::setHeight(double h) { setSize(layout_.width(), h); }
void TextField::setSize(double w, double h) {
  change([&] { layout_.setSize(w, h); });
}

void TextField::setWordWrap(bool on) {
  change([&] { layout_.setWordWrap(on); });
}

void TextField::setType(Type t) {
  if (t == type_) return;
  type_ = t;
  if (t == Type::Dynamic) clearFocus();
}

void TextField::setBackground(bool on) {
  if (on != background_) background_ = on, invalidate();
}
void TextField::setBackgroundColor(unsigned rgb) {
  if (rgb != backgroundColor_) backgroundColor_ = rgb, invalidate();
}
void TextField::setBorder(bool on) {
  if (on != border_) border_ = on, invalidate();
}
void TextField::setBorderColor(unsigned rgb) {
  if (rgb != borderColor_) borderColor_ = rgb, invalidate();
}

std::optional<Rect> TextField::getCharBoundaries(int index) const {
  if (index < 0) return std::nullopt;
  auto box = layout_.charBoundaries(static_cast<size_t>(index));
  if (!box) return std::nullopt;
  return Rect{box->x, box->y, box->width, box->height};
}

int TextField::getCharIndexAtPoint(double x, double y) const {
  auto index = layout_.charIndexAtPoint(x, y);
  return index ? static_cast<int>(*index) : -1;
}

void TextField::setLinkOpener(LinkOpener opener) { linkOpener() = std::move(opener); }

void TextField::onPress(Event& e) {
  auto* p = e.as<PointerEvent>();
  if (!p || e.target() != this) return;
  // Stored even when there is no link, so a press on plain text forgets an earlier one.
  pressedLink_ = linkAt(p->localX, p->localY);
  if (type_ == Type::Input) setFocus();
}

void TextField::onClick(Event& e) {
  auto* p = e.as<PointerEvent>();
  if (!p || e.target() != this) return;
  auto link = linkAt(p->localX, p->localY);
  // Compares targets, not positions: pressing one word of a link and releasing on another still
  // follows it.
  bool sameLink = link && pressedLink_ == link;
  // Cleared before following, since the link's handlers may run arbitrary code.
  pressedLink_.reset();
  if (sameLink) followLink(*link);
}

void TextField::followLink(const std::string& url) {
  if (auto name = linkEventText(url)) {
    TextEvent event(ev::LINK, *name);
    dispatch(event);
    return;
  }
  // Links come from downloaded pages too: only web addresses leave the game, nothing that would run
  // or open a local file.
  if (!isWebAddress(url)) {
    debugLog("[TextField] link not followed (not a web address): " + url);
    return;
  }
  // Calling an empty std::function would throw, hence the test.
  if (linkOpener()) linkOpener()(url);
  else debugLog("[TextField] no link opener for " + url);
}

bool TextField::focused() const { return focusedField().lock().get() == this; }

// The pointer doesn't own the field; use it at once rather than keeping it.
TextField* TextField::focus() { return dynamic_cast<TextField*>(focusedField().lock().get()); }

void TextField::setFocus() {
  if (focused() || !stage()) return;
  // Must come before the reference is replaced: clearFocus() does nothing for a field that is no
  // longer focused, and its stage listeners would stay active.
  if (TextField* other = focus()) other->clearFocus();
  focusedField() = weak();
  keyListener_ = stage()->on(ev::KEY_DOWN, [this](Event& e) { onKey(e); });
  // A press anywhere else takes the focus away.
  stagePressListener_ = stage()->on(ev::MOUSE_DOWN, [this](Event& e) {
    // The press that gave this field the focus may reach the stage as well; its target is this
    // field, so the focus stays.
    if (e.target() != this) clearFocus();
  });
  invalidate();
}

void TextField::clearFocus() {
  if (!focused()) return;
  focusedField().reset();
  keyListener_.cancel();
  stagePressListener_.cancel();
  invalidate();
}

// The listeners belong to the stage being left, so the focus ends here instead of moving along.
void TextField::onStageChanged(Stage*) {
  if (!focused()) return;
  keyListener_.cancel();
  stagePressListener_.cancel();
  focusedField().reset();
}

void TextField::onKey(Event& e) {
  auto* k = e.as<KeyEvent>();
  if (!k || type_ != Type::Input) return;
  if (k->keyCode == 8) deleteBackward();
  else if (k->keyCode == key::ENTER && multiline_) insertText("\n");
}

void TextField::insertText(std::string_view utf8) {
  if (type_ != Type::Input) return;
  appendText(utf8);
}

void TextField::deleteBackward() {
  // In an empty field, end - 1 would wrap around.
  if (type_ != Type::Input || layout_.length() == 0) return;
  size_t end = layout_.length();
  change([&] { layout_.replaceText(end - 1, end, ""); });
}

void TextField::drawContent(const DrawContext& dc) const {
  cairo_t* cr = dc.cr;
  double w = layout_.width(), h = layout_.height();
  auto source = [&](unsigned rgb) {
    Color c = applyColorTransform(Color::fromHex(rgb), dc.color);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * dc.alpha);
  };
  if (background_) {
    source(backgroundColor_);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
  }
  layout_.render(cr, 0, 0, dc.alpha, dc.color);
  if (border_) {
    source(borderColor_);
    cairo_set_line_width(cr, 1);
    // A one-pixel stroke is centred on its path, so the half-pixel inset keeps it inside the box:
    // at width 100 the path runs from 0.5 to 99.5 and the ink from 0 to 100.
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1));
    cairo_stroke(cr);
  }
  if (focused()) {
    // A steady caret after the last character.
    const text::CharFormat& f = layout_.length() ? layout_.formatAt(layout_.length() - 1) : layout_.defaultFormat();
    // Used when the field is empty and no character box exists: size 12 gives a caret 14.4 high at
    // the gutter.
    double x = text::TextLayout::kGutter, y = text::TextLayout::kGutter, lineHeight = f.size * 1.2;
    if (auto box = layout_.charBoundaries(layout_.length() ? layout_.length() - 1 : 0)) {
      x = box->right();
      y = box->y;
      lineHeight = box->height;
    }
    source(f.color);
    // Text may run past the box, so the caret stops at the right edge: in a field 100 wide, a last
    // character ending at 130 puts it at 99.
    cairo_rectangle(cr, std::min(x, w - 1), y, 1, lineHeight);
    cairo_fill(cr);
  }
}

}  // namespace fry
