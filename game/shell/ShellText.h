#pragma once
#include <functional>
#include <memory>
#include <string>

namespace fry {
class Node;
}

namespace frybloom {

// How the shell writes its text fields: plain text, and dictionary text placed through the text
// dictionary's locText (field, key, line limit, vertical placement, case option). Wired at start-up to
// the text field node and TranslateClass; until then plain text is remembered per field and dictionary
// text leaves the field's editor text as it is.
struct ShellText {
  struct Hooks {
    std::function<void(fry::Node& field, const std::string& text)> setText;
    std::function<std::string(const fry::Node& field)> getText;
    std::function<void(fry::Node& field, const std::string& key, int maxLines, bool vertical,
                       const std::string& caseMode)>
        locText;
    // Makes the text dictionary the root keeps as LOC.
    std::function<std::shared_ptr<void>()> createDictionary;
  };
  static std::shared_ptr<void> createDictionary();
  static void setHooks(Hooks h);

  static void setText(fry::Node* field, const std::string& text);
  static std::string text(const fry::Node* field);
  static void locText(fry::Node* field, const std::string& key, int maxLines, bool vertical,
                      const std::string& caseMode);
};

}  // namespace frybloom
