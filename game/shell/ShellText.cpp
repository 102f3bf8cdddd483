/*
 * Reads and writes text through plain display nodes by casting to TextField at each call, so
 * callers need not check a node's type; a null node is ignored like a wrong one.
 */
#include "game/shell/ShellText.h"

#include "game/localization/TranslateClass.h"
#include "game/shell/AppStores.h"
#include "runtime/assets/Library.h"
#include "runtime/store/Stores.h"
#include "runtime/text/TextField.h"

namespace frybloom {

void ShellText::setText(fry::Node* field, const std::string& text) {
  if (auto* tf = dynamic_cast<fry::TextField*>(field)) tf->setText(text);
}

std::string ShellText::text(const fry::Node* field) {
  auto* tf = dynamic_cast<const fry::TextField*>(field);
  // An empty result means either an empty field or a node without text.
  return tf ? tf->text() : "";
}

void ShellText::locText(fry::Node* field, const std::string& key, int maxLines, bool setY,
                        const std::string& caseMode) {
  auto* tf = dynamic_cast<fry::TextField*>(field);
  // Looked up at every call, so a dictionary created later takes effect without any set-up here.
  TranslateClass* dictionary = TranslateClass::instance();
  if (tf && dictionary) dictionary->locText(*tf, key, maxLines, setY, caseMode);
}

std::shared_ptr<TranslateClass> ShellText::createDictionary() {
  LocalizationServices services;
  services.languageFolder = std::filesystem::path(fry::assetsRoot()) / "lang";
  services.choiceStore = &appStores().open("localization");
  services.deviceLanguage = deviceLanguage();
  return std::make_shared<TranslateClass>(services);
}

}  // namespace frybloom
