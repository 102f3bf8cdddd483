#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/localization/LocalizationCore.h"
#include "runtime/base/Handle.h"

namespace frybloom {

class McComboBox;

// The game's dictionary base: text placement and language handling, with the
// language picker.
class Localization : public LocalizationCore {
 public:
  static constexpr std::string_view MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
  static constexpr std::string_view MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
  static constexpr std::string_view VERSION_TAG = "[Localization v1.70]";

  explicit Localization(LocalizationServices services, int columns = 3,
                        std::string_view alignment = MENU_ALIGNMENT_CENTER);
  ~Localization() override;

  // Rewrites every localized field, then hands out the picker.
  std::shared_ptr<McComboBox> mcComboBox();

  int pickerColumns() const { return _columns; }
  const std::string& pickerAlignment() const { return _alignment; }

 protected:
  void onLanguageAdded(const LocLanguage& language, std::size_t index) override;
  void onLanguageChanged(const LocLanguage& language) override;

 private:
  int _columns;
  std::string _alignment;
  std::shared_ptr<McComboBox> _picker;
  fry::Handle _pickerAdded;
};

}  // namespace frybloom
