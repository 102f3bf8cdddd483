/*
 * Describes a label as a text item in the JSON form the library's text items use, and lets the
 * library create the node.
 */
#include "platform/extensions/SimulatedLabel.h"

#include <nlohmann/json.hpp>

#include "runtime/assets/Library.h"

namespace fry::ext {

NodePtr simulatedLabel(const std::string& text, double x, double y, double w, int size, const char* color) {
  ItemDef item;
  item.kind = ItemDef::Kind::Text;
  // The box is one and a half times as high as the type: size 20 gives 30.
  item.data = std::make_shared<const nlohmann::json>(nlohmann::json{
      {"text",
       {{"width", w}, {"height", size * 1.5}, {"size", size}, {"color", color}, {"align", "center"},
        {"bold", true}, {"multiline", false}, {"text", text}}}});
  NodePtr n = Library::instance().createItem(item);
  n->setPosition(x, y);
  n->setMouseEnabled(false);
  return n;
}

}  // namespace fry::ext
