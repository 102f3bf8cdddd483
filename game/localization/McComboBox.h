#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/localization/LocLanguage.h"
#include "runtime/display/Clip.h"

namespace fry {
class Sprite;
}

namespace frybloom {

class LocalizationCore;

// The language picker, the logic of the editor clip LocComboBoxMc (frame 1
// closed, frame 2 open; children `flag` and `txt`): the chosen language's
// flag and name, and a panel of language buttons that fades in while the
// pointer is over the picker.
class McComboBox : public fry::Clip {
 public:
  using ChangeLang = std::function<void(const LocLanguage&)>;

  static constexpr std::string_view SYMBOL = "LocComboBoxMc";
  static constexpr std::string_view BUTTON_SYMBOL = "LocBtnMc";
  static constexpr std::string_view MISSING_FLAG_LABEL = "gg";
  static constexpr double PICKER_WIDTH = 150;
  static constexpr double ROW_HEIGHT = 30;
  static constexpr double FIRST_ROW_Y = -26;
  // Room kept between an open panel and the screen's edge.
  static constexpr double PANEL_MARGIN = 4;

  // Built from the library's LocComboBoxMc when the library has it.
  static std::shared_ptr<McComboBox> create(LocalizationCore& dictionary, ChangeLang changeLang, int columns,
                                            std::string_view alignment);
  McComboBox(LocalizationCore& dictionary, ChangeLang changeLang, int columns, std::string_view alignment);
  ~McComboBox() override;

  void addLang(const LocLanguage& language, std::size_t index);
  void redrawChosenLang(const LocLanguage& language);
  // The picker itself when there is a choice to make (two languages or more).
  McComboBox* INS() { return _buttons >= 2 ? this : nullptr; }

  fry::Sprite& panel() { return *_panel; }
  bool showRequest() const { return _showRequest; }
  // The dictionary is going away; the picker stays a harmless picture.
  void detachDictionary() { _dictionary = nullptr; }

 private:
  void update();
  bool inPanel(const fry::EventDispatcher* target) const;
  void keepPanelOnStage();
  void drawBackdrop();
  void select(std::size_t index);
  void closeAtOnce();

  LocalizationCore* _dictionary;
  ChangeLang _changeLang;
  int _columns;
  bool _alignLeft;
  std::shared_ptr<fry::Sprite> _panel;
  // A calm plaque under the open panel's buttons, so they do not stand on the busy scene.
  std::shared_ptr<fry::Sprite> _backdrop;
  bool _showRequest = false;
  std::size_t _buttons = 0;
  std::vector<fry::Handle> _listening;
};

}  // namespace frybloom
