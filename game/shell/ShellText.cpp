#include "game/shell/ShellText.h"

#include <map>
#include <memory>

#include "runtime/display/Node.h"

namespace frybloom {
namespace {

ShellText::Hooks& current() {
  static ShellText::Hooks h;
  return h;
}

// Remembered plain texts while no text field node exists; checked against the node's life.
std::map<const fry::Node*, std::pair<std::weak_ptr<const fry::Node>, std::string>>& remembered() {
  static std::map<const fry::Node*, std::pair<std::weak_ptr<const fry::Node>, std::string>> m;
  return m;
}

}  // namespace

void ShellText::setHooks(Hooks h) { current() = std::move(h); }

void ShellText::setText(fry::Node* field, const std::string& text) {
  if (!field) return;
  if (current().setText) return current().setText(*field, text);
  auto& m = remembered();
  for (auto it = m.begin(); it != m.end();) it = it->second.first.expired() ? m.erase(it) : std::next(it);
  m[field] = {field->weak_from_this(), text};
}

std::string ShellText::text(const fry::Node* field) {
  if (!field) return "";
  if (current().getText) return current().getText(*field);
  auto it = remembered().find(field);
  if (it == remembered().end() || it->second.first.expired()) return "";
  return it->second.second;
}

std::shared_ptr<void> ShellText::createDictionary() {
  return current().createDictionary ? current().createDictionary() : nullptr;
}

void ShellText::locText(fry::Node* field, const std::string& key, int maxLines, bool vertical,
                        const std::string& caseMode) {
  if (field && current().locText) current().locText(*field, key, maxLines, vertical, caseMode);
}

}  // namespace frybloom
