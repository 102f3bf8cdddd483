/*
 * Joins the dictionary core to its language picker: a choice in the picker calls changeLang, and
 * the core's hooks for added and selected languages feed the picker what it has to show.
 */
#include "game/localization/Localization.h"

#include "game/localization/LocalizationLog.h"
#include "game/localization/McComboBox.h"

namespace frybloom {

Localization::Localization(LocalizationServices services, int columns, std::string_view alignment)
    : LocalizationCore(std::move(services)), _columns(columns), _alignment(alignment) {
  localizationLog(VERSION_TAG);
  _picker = McComboBox::create(*this, [this](const LocLanguage& language) { changeLang(language); }, columns,
                               alignment);
  // Fields written before the picker was on show are refitted once it is.
  fry::Node* picker = _picker.get();
  _pickerAdded = _picker->on(fry::ev::ADDED, [this, picker](fry::Event& event) {
    // An ADDED event whose target is some other node causes no redraw.
    if (event.target() == picker) redrawAreas();
  });
}

Localization::~Localization() {
  // The picker is shared and can outlive this object, while its callback captures this. Detaching
  // makes select() skip that callback.
  if (_picker) _picker->detachDictionary();
}

void Localization::onLanguageAdded(const LocLanguage& language, std::size_t index) {
  if (_picker) _picker->addLang(language, index);
}

void Localization::onLanguageChanged(const LocLanguage& language) {
  if (_picker) _picker->redrawChosenLang(language);
}

std::shared_ptr<McComboBox> Localization::mcComboBox() {
  redrawTextFieldsText();
  return _picker;
}

}  // namespace frybloom
