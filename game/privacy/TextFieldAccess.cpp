#include "game/privacy/TextFieldAccess.h"

namespace frybloom {

std::optional<GlobalValue> readTextFieldProperty(fry::Node&, std::string_view) { return std::nullopt; }

}  // namespace frybloom
