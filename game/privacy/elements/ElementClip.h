#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace fry {
class TextField;
}

namespace frybloom {

// The editor clip of an element (McParentsTask, McAge9, ...), or an empty clip when the library
// lacks it, so an element never fails for want of artwork.
std::shared_ptr<fry::Clip> createElementClip(const std::string& symbol);

// A text field child of a clip by name, or nothing.
fry::TextField* textChild(const fry::Node* parent, const std::string& name);
// Puts a text into a named text field child, when there is one.
void setChildText(const fry::Node* parent, const std::string& name, std::string_view text);

// The number a button shows in its text field `txt` (NaN when none).
double buttonNumber(const fry::Node* button);

// The direct child of `ancestor` on the way up from `node` (the pressed button of a clip).
fry::Node* childOnPath(fry::Node* node, const fry::Node* ancestor);

}  // namespace frybloom
