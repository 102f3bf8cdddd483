#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Node.h"
#include "runtime/text/TextEvent.h"
#include "runtime/text/TextLayout.h"

namespace fry {

// A text field node: text or markup with formats by character range, measured and drawn by a cached
// layout. A tap on a link with an "event:" target dispatches a TextEvent "link" (ev::LINK) with the
// rest of the target; a tap on a web address hands it to the link opener.
class TextField : public Node {
 public:
  enum class Type { Dynamic, Input };

  TextField();
  ~TextField() override;

  // --- content. Setting the text gives it the default format.
  const std::string& text() const { return layout_.text(); }
  void setText(std::string_view utf8);
  std::string htmlText() const { return layout_.htmlText(); }
  void setHtmlText(std::string_view markup);
  void appendText(std::string_view utf8);
  // Puts `utf8` in place of [begin, end) (character indices), in the format found at `begin`.
  void replaceText(int begin, int end, std::string_view utf8);
  int length() const { return static_cast<int>(layout_.length()); }

  // --- formats. Indices count characters (code points); begin -1 means the whole text, end -1 one
  // character from begin.
  text::TextFormat defaultTextFormat() const { return text::TextFormat::from(layout_.defaultFormat()); }
  void setDefaultTextFormat(const text::TextFormat& format);
  text::TextFormat getTextFormat(int begin = -1, int end = -1) const;
  void setTextFormat(const text::TextFormat& format, int begin = -1, int end = -1);
  // Markup reading: collapse white space as a web page does; the format given to links.
  void setCondenseWhite(bool on);
  void setLinkStyle(const text::TextFormat& style);
  // Language of the text (BCP 47: "ar", "hi", "zh-cn", ...).
  void setLanguage(std::string_view language);
  const std::string& language() const { return layout_.language(); }

  // --- the field's box. Unlike Node::setWidth these size the box and keep the scale.
  double fieldWidth() const { return layout_.width(); }
  double fieldHeight() const { return layout_.height(); }
  void setWidth(double w);
  void setHeight(double h);
  void setSize(double w, double h);

  bool wordWrap() const { return layout_.wordWrap(); }
  void setWordWrap(bool on);
  // An input field takes line breaks from the Enter key only when multiline.
  bool multiline() const { return multiline_; }
  void setMultiline(bool on) { multiline_ = on; }
  bool selectable() const { return selectable_; }
  void setSelectable(bool on) { selectable_ = on; }
  Type type() const { return type_; }
  void setType(Type t);

  bool background() const { return background_; }
  void setBackground(bool on);
  unsigned backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(unsigned rgb);
  bool border() const { return border_; }
  void setBorder(bool on);
  unsigned borderColor() const { return borderColor_; }
  void setBorderColor(unsigned rgb);

  // Only the lines wholly inside [top, bottom] of the field's space are drawn (see TextLayout).
  void setLineWindow(std::optional<std::pair<double, double>> window);

  // --- measurement, in the field's own space
  double textWidth() const { return layout_.textWidth(); }
  double textHeight() const { return layout_.textHeight(); }
  int numLines() const { return layout_.numLines(); }
  std::optional<Rect> getCharBoundaries(int index) const;
  int getCharIndexAtPoint(double x, double y) const;  // -1 when no character is there
  // The link target under a point of the field's space.
  std::optional<std::string> linkAt(double x, double y) const { return layout_.linkAt(x, y); }
  const text::TextLayout& layout() const { return layout_; }

  // --- links. The opener gets the web addresses (http and https only) of tapped links.
  using LinkOpener = std::function<void(const std::string& url)>;
  static void setLinkOpener(LinkOpener opener);

  // --- input fields
  bool focused() const;
  void setFocus();
  void clearFocus();
  static TextField* focus();
  // Typed text at the end of an input field (the platform's text input lands here).
  void insertText(std::string_view utf8);
  // Removes the last character cluster (backspace).
  void deleteBackward();

  // --- node content
  Rect contentBounds() const override { return {0, 0, layout_.width(), layout_.height()}; }
  void drawContent(const DrawContext& dc) const override;
  bool hitContent(Point) const override { return true; }

 protected:
  void onStageChanged(Stage* old) override;

 private:
  template <class Change>
  void change(Change&& apply);
  void onPress(Event& e);
  void onClick(Event& e);
  void followLink(const std::string& url);
  void onKey(Event& e);

  text::TextLayout layout_;
  bool multiline_ = false;
  bool selectable_ = true;
  Type type_ = Type::Dynamic;
  bool background_ = false, border_ = false;
  unsigned backgroundColor_ = 0xFFFFFF, borderColor_ = 0x000000;
  std::optional<std::string> pressedLink_;
  Handle keyListener_, stagePressListener_;
  Handle press_, click_;
};

// "event:name" gives "name"; anything else nothing.
std::optional<std::string> linkEventText(std::string_view url);

}  // namespace fry
