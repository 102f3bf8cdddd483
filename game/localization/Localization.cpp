#include "game/localization/Localization.h"

#include "game/localization/LocalizationLog.h"

namespace frybloom {

Localization::Localization(LocalizationServices services, int columns, std::string_view alignment)
    : LocalizationCore(std::move(services)), _columns(columns), _alignment(alignment) {
  localizationLog(VERSION_TAG);
}

Localization::~Localization() = default;

std::shared_ptr<McComboBox> Localization::mcComboBox() {
  redrawTextFieldsText();
  return _picker;
}

}  // namespace frybloom
