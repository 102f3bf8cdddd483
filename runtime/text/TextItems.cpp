/*
 * Builds a text field from the JSON of a library item and registers that builder with the library.
 * The default format is set before the content, because text takes on the default format of the
 * moment it is set and would not follow a later change.
 */
#include "runtime/text/TextItems.h"

#include <nlohmann/json.hpp>

#include "runtime/text/Markup.h"
#include "runtime/text/TextField.h"

namespace fry {
namespace {

template <class T>
std::optional<T> field(const nlohmann::json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) return std::nullopt;
  const auto& v = j[key];
  // Nothing is converted between JSON types: a size of 20 is read as 20.0, but "20" in quotes
  // counts as missing.
  if constexpr (std::is_same_v<T, bool>) {
    if (v.is_boolean()) return v.get<bool>();
  } else if constexpr (std::is_same_v<T, double>) {
    if (v.is_number()) return v.get<double>();
  } else {
    if (v.is_string()) return v.get<std::string>();
  }
  return std::nullopt;
}

}  // namespace

NodePtr makeTextItem(const ItemDef& item) {
  auto tf = make<TextField>();
  // Both references below may bind to this object, so it has to live as long as they do.
  const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& data = item.data ? *item.data : empty;
  const nlohmann::json& d = data.is_object() && data.contains("text") ? data["text"] : empty;

  text::TextFormat f;
  f.font = field<std::string>(d, "font");
  f.size = field<double>(d, "size");
  f.bold = field<bool>(d, "bold");
  f.italic = field<bool>(d, "italic");
  f.underline = field<bool>(d, "underline");
  // A colour that cannot be parsed leaves the field unset, and the default stays.
  if (auto color = field<std::string>(d, "color")) f.color = text::parseColor(*color);
  if (auto align = field<std::string>(d, "align")) f.align = text::parseAlign(*align);
  tf->setDefaultTextFormat(f);

  tf->setSize(field<double>(d, "width").value_or(100), field<double>(d, "height").value_or(100));
  bool multiline = field<bool>(d, "multiline").value_or(false);
  tf->setMultiline(multiline);
  tf->setWordWrap(field<bool>(d, "wordWrap").value_or(multiline));
  if (auto language = field<std::string>(d, "language")) tf->setLanguage(*language);
  std::string text = field<std::string>(d, "text").value_or("");
  if (field<bool>(d, "html").value_or(false)) tf->setHtmlText(text);
  else tf->setText(text);
  return tf;
}

void installTextFields(Library& library) { library.setTextFactory(makeTextItem); }

}  // namespace fry
