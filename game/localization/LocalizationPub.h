#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/localization/LocalizationCore.h"

namespace frybloom {

// Base of the cross-promotion dictionary: the game's text placement and
// language handling without a picker, with its own first-letter case rule.
class LocalizationPub : public LocalizationCore {
 public:
  static constexpr std::string_view MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
  static constexpr std::string_view MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
  static constexpr std::string_view VERSION_TAG = "[LocalizationPub v1.73]";

  // Columns and alignment are accepted for symmetry with the game's
  // dictionary; there is no picker to use them.
  explicit LocalizationPub(LocalizationServices services, int columns = 3,
                           std::string_view alignment = MENU_ALIGNMENT_CENTER);

  // Called after every language change, once all texts are redrawn.
  std::function<void()> changeLangEvent;

  // Redraws nothing and has no picker.
  std::nullptr_t mcComboBox() const { return nullptr; }

  void removeTextFieldFromRedrawList(const FieldPtr& field) { removeFromAreaList(field.get()); }
  void removeTextFieldFromRedrawList(fry::TextField& field) { removeFromAreaList(fieldFor(field).get()); }

 protected:
  std::string applyCase(std::string_view text, std::string_view option) const override;
  void onLanguageChanged(const LocLanguage& language) override;
};

}  // namespace frybloom
