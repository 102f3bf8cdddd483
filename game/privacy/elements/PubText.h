#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/privacy/elements/PubEf.h"
#include "runtime/text/TextField.h"

namespace frybloom {

class PubButton;

// A text (prefix "txt") in the text field `tf`, with at most one link: "<a ...>words</a>" shows
// the words, formatted by color=, underline= and textSize= written anywhere in the text, and an
// onPress=[...] list lays an invisible button over them.
class PubText : public PubEf {
 public:
  PubText();
  void setText(std::string_view text);
  void setTextSize(double size);
  void setFont(std::string font);
  void setAlign(std::string_view align);
  void setColor(std::uint32_t rgb);
  void setTextColor(std::uint32_t rgb);
  std::uint32_t color() const { return _color.value_or(0); }
  double textSize() const;
  fry::TextField* tf() const { return _tf.get(); }
  PubButton* linkButton() const { return _btn.get(); }

  void dispose() override;
  bool offersInput() const override;
  std::optional<GlobalValue> scriptGet(std::string_view name) override;
  bool scriptSet(std::string_view name, const GlobalValue& value) override;
  fry::Node* scriptPart(std::string_view name) override;

 private:
  void show();
  void reapply();
  void placeLinkButton(std::size_t begin, std::size_t end, const std::string& commands);
  fry::text::TextFormat elementFormat() const;

  std::shared_ptr<fry::TextField> _tf;
  std::shared_ptr<PubButton> _btn;
  std::string _text;
  std::optional<double> _size;
  std::optional<std::uint32_t> _color;
  std::string _font = "_sans";
  std::optional<fry::text::Align> _align;
};

}  // namespace frybloom
