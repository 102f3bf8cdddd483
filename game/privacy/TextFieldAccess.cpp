/*
 * Answers script reads of a text field by property name. Other nodes and unknown names give
 * nothing, which lets a caller try this first and then go on to the general properties.
 */
#include "game/privacy/TextFieldAccess.h"

#include "runtime/text/TextField.h"

namespace frybloom {

std::optional<GlobalValue> readTextFieldProperty(fry::Node& node, std::string_view name) {
  auto* tf = dynamic_cast<fry::TextField*>(&node);
  if (!tf) return std::nullopt;
  if (name == "text") return tf->text();
  if (name == "htmlText") return tf->htmlText();
  if (name == "textWidth") return tf->textWidth();
  if (name == "textHeight") return tf->textHeight();
  if (name == "numLines") return tf->numLines();
  if (name == "length") return tf->length();
  if (name == "wordWrap") return tf->wordWrap();
  if (name == "selectable") return tf->selectable();
  // This is the field's box after scaling, not the extent of its text: a 200-wide field at scaleX
  // 0.5 reads 100.
  if (name == "width") return tf->fieldWidth() * tf->scaleX();
  if (name == "height") return tf->fieldHeight() * tf->scaleY();
  return std::nullopt;
}

}  // namespace frybloom
