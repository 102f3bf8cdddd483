#pragma once
#include "runtime/assets/Library.h"
#include "runtime/display/Node.h"

namespace fry {

// The text field of a symbol-library text item: "text": { "width", "height", "size", "color", "align",
// "bold", "multiline", "text" } and, optionally, "font", "italic", "underline", "wordWrap" (default: as
// multiline), "html" (the text is markup), "language". Missing or mistyped values keep the defaults.
NodePtr makeTextItem(const ItemDef& item);

// Makes the library build its text items as text fields.
void installTextFields(Library& library = Library::instance());

}  // namespace fry
