/*
 * Runs the language picker as a small state machine driven by one flag, the show request. Pointer
 * events only set or clear that flag; the per-frame update then fades the panel in or out and
 * keeps the plaque and the picker's own frame in step with it. Clicking a language button passes
 * the table row to the dictionary through the callback and closes the panel without a fade. The
 * dictionary pointer becomes null once the dictionary is gone, so it is tested before each use.
 */
#include "game/localization/McComboBox.h"

#include <algorithm>

#include "game/localization/LocTextCase.h"
#include "game/localization/LocalizationCore.h"
#include "game/localization/LocalizationLog.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace frybloom {
namespace {

// Opening takes two updates (alpha 0, 0.5, 1). Closing takes two to reach 0 and a third to hide
// the panel.
constexpr double FADE_STEP = 0.5;

// Without the symbol in the library the result is an empty clip, so callers must cope with absent
// children.
std::shared_ptr<fry::Clip> createClip(std::string_view symbol) {
  auto& library = fry::Library::instance();
  const std::string name{symbol};
  return library.has(name) ? library.create(name) : fry::make<fry::Clip>();
}

// Does nothing when the clip already shows the frame or is too short to have it; update() calls
// this on every frame while the picker is displayed.
void showFrame(fry::Clip& clip, int frame) {
  if (clip.currentFrame() != frame && frame <= clip.totalFrames()) clip.gotoAndStop(frame);
}

}  // namespace

std::shared_ptr<McComboBox> McComboBox::create(LocalizationCore& dictionary, ChangeLang changeLang, int columns,
                                               std::string_view alignment) {
  auto picker = fry::make<McComboBox>(dictionary, std::move(changeLang), columns, alignment);
  auto& library = fry::Library::instance();
  if (library.has(std::string{SYMBOL})) {
    picker->buildFrom(library.symbol(std::string{SYMBOL}), library);
    picker->onBuilt();
    picker->start();
  }
  // The panel goes on top of the picker's own parts, its plaque right under it.
  picker->addChild(picker->_backdrop);
  picker->addChild(picker->_panel);
  return picker;
}

McComboBox::McComboBox(LocalizationCore& dictionary, ChangeLang changeLang, int columns, std::string_view alignment)
    : _dictionary(&dictionary),
      _changeLang(std::move(changeLang)),
      _columns(std::max(columns, 1)),
      _alignLeft(alignment == "menuAlignmentLeft"),
      _panel(fry::make<fry::Sprite>()),
      _backdrop(fry::make<fry::Sprite>()) {
  _panel->setAlpha(0);
  _panel->setVisible(false);
  _backdrop->setVisible(false);
  _backdrop->setMouseEnabled(false);
  _listening.push_back(on(fry::ev::ROLL_OVER, [this](fry::Event&) { _showRequest = true; }));
  _listening.push_back(on(fry::ev::ROLL_OUT, [this](fry::Event&) { _showRequest = false; }));
  // A finger that chose a language is still "over" the picker when it next
  // touches it, so no roll-over comes: a press on the picker opens it too.
  _listening.push_back(on(fry::ev::MOUSE_DOWN, [this](fry::Event& event) {
    // A press inside the panel leaves the request as it was.
    if (!inPanel(event.target())) _showRequest = true;
  }));
  _listening.push_back(on(fry::ev::ENTER_FRAME, [this](fry::Event&) { update(); }));
}

McComboBox::~McComboBox() = default;

void McComboBox::addLang(const LocLanguage& language, std::size_t index) {
  auto button = createClip(BUTTON_SYMBOL);
  if (_dictionary != nullptr) {
    if (auto* txt = button->child<fry::TextField>("txt")) _dictionary->writeInArea(*txt, language.longName, 1, 12);
  }
  // The hit area `msk` is a shape, and shapes are never pointer targets here:
  // its button hears the pointer for it.
  fry::Clip* raw = button.get();
  // The table grows while buttons are added, so a button keeps its row number.
  button->setButtonMode(true);
  _listening.push_back(button->on(fry::ev::CLICK, [this, index](fry::Event&) { select(index); }));
  _listening.push_back(button->on(fry::ev::ROLL_OVER, [raw](fry::Event&) { showFrame(*raw, 2); }));
  _listening.push_back(button->on(fry::ev::ROLL_OUT, [raw](fry::Event&) { showFrame(*raw, 1); }));

  if (auto* flag = button->child<fry::Clip>("flag")) {
    if (flag->hasLabel(language.iconLabel)) {
      flag->gotoAndStop(language.iconLabel);
    } else {
      if (flag->hasLabel(std::string{MISSING_FLAG_LABEL})) flag->gotoAndStop(std::string{MISSING_FLAG_LABEL});
      localizationLog(std::string{LocalizationCore::ERROR_PREFIX} + "flag absent for language: " + language.iconLabel);
    }
  }

  // Measured after the name and flag are set, since either can change the width.
  const double w = button->width();
  const auto n = static_cast<int>(index);
  // Rows fill from the picker upwards. With 3 columns, index 4 gives row 1, column 1, so y is -26
  // - 30 = -56; for a button 40 wide, centred, x is (150 - 120) / 2 + 40 = 55. The constructor
  // keeps _columns at 1 or more, so this never divides by zero.
  const int row = n / _columns;
  const int column = n - _columns * row;
  const double x = _alignLeft ? column * w : (PICKER_WIDTH - _columns * w) / 2 + column * w;
  button->setPosition(x, FIRST_ROW_Y - row * ROW_HEIGHT);
  // Inserting at the bottom puts each new button beneath the earlier ones.
  _panel->addChildAt(button, 0);
  ++_buttons;
}

void McComboBox::redrawChosenLang(const LocLanguage& language) {
  if (auto* flag = child<fry::Clip>("flag")) {
    if (flag->hasLabel(language.iconLabel)) flag->gotoAndStop(language.iconLabel);
  }
  if (auto* txt = child<fry::TextField>("txt")) {
    // Fitting the previous name may have shifted the field vertically, so placement starts again
    // from 0.
    txt->setY(0);
    if (_dictionary != nullptr) _dictionary->writeInArea(*txt, toUpperText(language.longName), 1, 20);
  }
}

// An index outside the table, or a detached dictionary, changes no language but still closes the
// panel.
void McComboBox::select(std::size_t index) {
  if (_dictionary != nullptr && _changeLang && index < _dictionary->languages().size()) {
    _changeLang(_dictionary->languages()[index]);
  }
  closeAtOnce();
}

void McComboBox::closeAtOnce() {
  _panel->setAlpha(0);
  _panel->setVisible(false);
  _backdrop->setVisible(false);
  // The pointer is normally still over the picker after a click, so a request left set would
  // reopen the panel on the next update.
  _showRequest = false;
  showFrame(*this, 1);
}

// Climbs from the target through its parents, so a button's inner parts count as the panel. A null
// target or one that is not a node gives false.
bool McComboBox::inPanel(const fry::EventDispatcher* target) const {
  for (const fry::Node* n = dynamic_cast<const fry::Node*>(target); n != nullptr; n = n->parent()) {
    if (n == _panel.get()) return true;
  }
  return false;
}

// The rows are laid out around the picker's middle; a picker near a screen
// edge moves its panel inwards so that every language can be reached.
void McComboBox::keepPanelOnStage() {
  // Back to the rest position first, so that the shift is computed afresh and not added to the one
  // from the last opening.
  _panel->setPosition(0, 0);
  const fry::Stage* onStage = stage();
  if (onStage == nullptr) return;
  const fry::Rect box = _panel->getBounds(nullptr);
  if (box.empty()) return;
  // Returns the shift along one axis. With a limit of 400, a span from -20 to 130 moves by 24, and
  // one from 260 to 410 moves by -14. A span too long for both margins is aligned to the low edge
  // and overflows at the high one.
  const auto inwards = [](double low, double high, double limit) {
    if (low < PANEL_MARGIN || high - low > limit - 2 * PANEL_MARGIN) return PANEL_MARGIN - low;
    if (high > limit - PANEL_MARGIN) return limit - PANEL_MARGIN - high;
    return 0.0;
  };
  const double dx = inwards(box.x, box.right(), onStage->stageWidth());
  const double dy = inwards(box.y, box.bottom(), onStage->stageHeight());
  if (dx == 0 && dy == 0) return;
  // The shift is in stage units but the panel's position is in the picker's. Converting both
  // points and subtracting accounts for the picker's scale and cancels its offset.
  const fry::Point from = globalToLocal({box.x, box.y});
  const fry::Point to = globalToLocal({box.x + dx, box.y + dy});
  _panel->setPosition(to.x - from.x, to.y - from.y);
}

void McComboBox::drawBackdrop() {
  // Uses the panel's bounds in picker coordinates, so it has to run after the panel has been
  // moved.
  const fry::Rect box = _panel->getBounds(this);
  auto& g = _backdrop->graphics();
  g.clear();
  if (box.empty()) return;
  constexpr double margin = 2;  // inside the room the panel keeps from the screen edge
  g.lineStyle(2.5, 0x5B3A29);
  g.beginFill(0xFFF1D6);
  g.drawRoundRect(box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin, 10);
  g.endFill();
}

void McComboBox::update() {
  if (!visible() || parent() == nullptr) return;
  if (_showRequest) {
    // Placement and plaque are worked out only when a hidden panel opens; a panel caught halfway
    // through fading out just fades back in where it is.
    if (!_panel->visible()) {
      keepPanelOnStage();
      drawBackdrop();
    }
    _panel->setVisible(true);
    if (_panel->alpha() < 1) _panel->setAlpha(_panel->alpha() + FADE_STEP);
  } else if (_panel->alpha() > 0) {
    _panel->setAlpha(_panel->alpha() - FADE_STEP);
  } else {
    _panel->setVisible(false);
  }
  _backdrop->setVisible(_panel->visible());
  _backdrop->setAlpha(_panel->alpha());
  showFrame(*this, _panel->visible() ? 2 : 1);
}

}  // namespace frybloom
