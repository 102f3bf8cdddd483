#pragma once
#include <memory>
#include <string>

namespace fry {
class Node;
}

namespace frybloom {

class TranslateClass;

// How the shell writes its text fields: plain text into a text field node, dictionary text through
// TranslateClass's locText (field, key, line limit, setY, case option). Nodes that are not text fields
// are left alone, and so is every field while no dictionary exists.
struct ShellText {
  static void setText(fry::Node* field, const std::string& text);
  static std::string text(const fry::Node* field);
  static void locText(fry::Node* field, const std::string& key, int maxLines, bool setY, const std::string& caseMode);
  // The game's text dictionary (TranslateClass) over the assets' language files, the store
  // "localization" and the device language. The first one made is TranslateClass::instance().
  static std::shared_ptr<TranslateClass> createDictionary();
};

}  // namespace frybloom
