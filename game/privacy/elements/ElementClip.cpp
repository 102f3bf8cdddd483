/*
 * Finds or creates the clips that popup elements are built on and reads the text fields inside
 * them. A press handler climbs from the event target to a button with childOnPath, and
 * buttonNumber reads the value that button shows.
 */
#include "game/privacy/elements/ElementClip.h"

#include <limits>

#include "game/privacy/GlobalValue.h"
#include "runtime/assets/Library.h"
#include "runtime/text/TextField.h"

namespace frybloom {

std::shared_ptr<fry::Clip> createElementClip(const std::string& symbol) {
  auto& lib = fry::Library::instance();
  if (lib.has(symbol)) return lib.create(symbol);
  auto clip = fry::make<fry::Clip>();
  clip->setName(symbol);
  return clip;
}

fry::TextField* textChild(const fry::Node* parent, const std::string& name) {
  return parent ? parent->child<fry::TextField>(name) : nullptr;
}

void setChildText(const fry::Node* parent, const std::string& name, std::string_view text) {
  if (fry::TextField* tf = textChild(parent, name)) tf->setText(text);
}

double buttonNumber(const fry::Node* button) {
  fry::TextField* tf = textChild(button, "txt");
  // NaN compares unequal to every number, so a button without text can't match an expected answer.
  if (!tf || tf->text().empty()) return std::numeric_limits<double>::quiet_NaN();
  return readNumber(tf->text());
}

fry::Node* childOnPath(fry::Node* node, const fry::Node* ancestor) {
  // From a text field inside b3 the climb stops at b3; starting at the ancestor itself finds
  // nothing.
  for (fry::Node* n = node; n; n = n->parent())
    if (n->parent() == ancestor) return n;
  return nullptr;
}

}  // namespace frybloom
