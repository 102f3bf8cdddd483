/*
 * Puts the leave and resume panels over the stage and takes them off again. setup() listens for
 * keys and for the application's activation changes, which lead to openLeave() or openResume();
 * closeResume() and answerNo() remove the dialog. Entering and leaving the stage drive the
 * placing, the promotion banner and the ad's visibility, so the open and close methods need not
 * handle them. The root reads resumeOn and backgroundMode to hold back the start of the game.
 */
#include "game/shell/LeaveUi.h"

#include <nlohmann/json.hpp>

#include "game/ads/AdMobAsV3.h"
#include "game/promo/KorVant.h"
#include "game/shell/MainApp.h"
#include "game/shell/ShellText.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Shape.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

// The child name of a text field, its dictionary key, and the line limit and case mode handed to
// ShellText::locText.
struct TextLook {
  const char* field;
  const char* key;
  int lines;
  const char* caseMode;
};

// A clip of the dialog: stops on its first frame and fills its text through the dictionary.
class DialogTextClip : public fry::Clip {
 public:
  DialogTextClip(TextLook look, bool button) : look_(look), button_(button) {}
  void onBuilt() override {
    addFrameScript(1, [this] {
      stop();
      ShellText::locText(getChildByName(look_.field), look_.key, look_.lines, true, look_.caseMode);
    });
    if (button_) setButtonMode(true);
  }

 private:
  TextLook look_;
  bool button_;
};

}  // namespace

// Has to run before create(), which otherwise finds no "LeaveUi" class in the library.
void registerLeaveUiSymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("LeaveUi", [] { return fry::make<LeaveUi>(); });
  lib.registerClass("leave_ui_449", [] {
    return fry::make<DialogTextClip>(TextLook{"leave_txt", "IDS_TR_LEAVE_THE_GAME", 2, "caseUpFirst"}, false);
  });
  lib.registerClass("resume_ui_447", [] {
    return fry::make<DialogTextClip>(TextLook{"resume_txt", "IDS_TR_TAP_HERE_TO_RESUME", 2, "caseUpFirst"}, false);
  });
  lib.registerClass("leaveui_yesbutton_448",
                    [] { return fry::make<DialogTextClip>(TextLook{"yes_txt", "IDS_TR_YES", 1, "caseUp"}, true); });
  lib.registerClass("leaveui_nobutton_450",
                    [] { return fry::make<DialogTextClip>(TextLook{"no_txt", "IDS_TR_NO", 1, "caseUp"}, true); });
}

std::shared_ptr<LeaveUi> LeaveUi::create(fry::Stage& stage, MainApp& root, int width, int height) {
  auto& lib = fry::Library::instance();
  std::shared_ptr<LeaveUi> ui = lib.has("LeaveUi") ? lib.createAs<LeaveUi>("LeaveUi") : nullptr;
  // A plain dialog stands in when the library has none. It is built without panels, which is why
  // the methods below test each panel for null.
  if (!ui) ui = fry::make<LeaveUi>();
  ui->setup(stage, root, width, height);
  return ui;
}

LeaveUi::~LeaveUi() = default;

void LeaveUi::setup(fry::Stage& stage, MainApp& root, int width, int height) {
  _stage = &stage;
  // The root keeps this dialog in its leaveui member, so the way back is weak to avoid an
  // ownership cycle.
  _mc = root.weak();
  // A size of 0 is derived. With both 0 on a 1280 x 768 stage the width is 90 percent, 1152, and
  // the height 1152 * 765 / 1269 = 694, cut to a whole number. With one given, the other follows
  // from the design's proportions.
  if (width == 0 && height == 0) {
    width = static_cast<int>(stage.stageWidth() * 0.9);
    height = width * DESIGN_HEIGHT / DESIGN_WIDTH;
  } else if (height == 0) {
    height = width * DESIGN_HEIGHT / DESIGN_WIDTH;
  } else if (width == 0) {
    width = DESIGN_WIDTH * height / DESIGN_HEIGHT;
  }
  _uiWidth = width;
  _uiHeight = height;
  // The cast matters: in whole numbers 1152 / 1269 would be 0 and the panels would vanish.
  _widthRatio = double(width) / DESIGN_WIDTH;
  _heightRatio = double(height) / DESIGN_HEIGHT;
  _stageWidth = static_cast<int>(stage.stageWidth());
  _stageHeight = static_cast<int>(stage.stageHeight());
  // The panels are drawn in the design size; their cards are smaller than it, so they are scaled
  // by the ratios rather than sized by what they draw.
  for (fry::Node* panel : {resumePanel(), leavePanel()}) {
    if (!panel) continue;
    panel->setScaleX(_widthRatio);
    panel->setScaleY(_heightRatio);
  }
  fry::Application& app = fry::Runtime::current().app();
  listen(stage, fry::ev::KEY_DOWN, [this](fry::Event& e) { onKey(e); });
  listen(app, fry::ev::DEACTIVATE, [this](fry::Event&) { onDeactivate(); });
  listen(app, fry::ev::EXITING, [this](fry::Event&) {
    if (auto* r = this->root()) r->activateSound(false);
  });
  listen(app, fry::ev::ACTIVATE, [this](fry::Event&) { backgroundMode = false; });
  // Over the whole stage, under the panels: while the dialog is up, a press beside a panel lands
  // here and not on the buttons of the scene underneath.
  auto backdrop = fry::make<fry::Sprite>();
  backdrop->setName("backdrop");
  // It dims the game, so that the buttons in the screen's corners read as behind the dialog.
  backdrop->graphics().beginFill(BACKDROP_COLOR, BACKDROP_ALPHA);
  backdrop->graphics().drawRect(0, 0, _stageWidth, _stageHeight);
  addChildAt(backdrop, 0);
  // The resume card no longer fills the screen: a tap anywhere beside it resumes as well.
  listen(*backdrop, fry::ev::CLICK, [this](fry::Event&) {
    // The backdrop also lies under the leave question, where a tap beside the panel must not count
    // as an answer; hence the test for an open resume panel.
    if (auto* resume = resumePanel(); resumeOn && resume && resume->visible()) closeResume();
  });
  setVisible(false);
  listen(*this, fry::ev::ADDED_TO_STAGE, [this](fry::Event& e) {
    // Only the dialog's own arrival counts, not that of a child whose event passes through here.
    if (e.target() == this) onAddedToStage();
  });
  listen(*this, fry::ev::REMOVED_FROM_STAGE, [this](fry::Event& e) {
    if (e.target() == this) onRemovedFromStage();
  });
  // The promotion banner is put straight into the dialog; the panels make room for it.
  listen(*this, fry::ev::ADDED, [this](fry::Event& e) {
    auto* n = dynamic_cast<fry::Node*>(e.target());
    // Reacts only to direct children that are neither a panel nor the backdrop; what is added
    // deeper inside a panel leaves the layout alone.
    if (n && n->parent() == this && n != resumePanel() && n != leavePanel() && n != this->backdrop()) composeForBanner(true);
  });
}

// Swaps the tall and the short card in both panels. The shift applies only to a panel that has a
// short card: at a height of 694 it is 138.5 * 694 / 765, about 125.6 pixels. With a banner, such
// a panel returns to y = 0.
void LeaveUi::composeForBanner(bool banner) {
  withBanner_ = banner;
  for (fry::Node* panel : {resumePanel(), leavePanel()}) {
    if (!panel) continue;
    if (auto* tall = panel->getChildByName("panel")) tall->setVisible(banner);
    if (auto* shortCard = panel->getChildByName("panel_short")) {
      shortCard->setVisible(!banner);
      panel->setY(banner ? 0 : SHORT_PANEL_DROP * _heightRatio);
    }
  }
}

bool LeaveUi::bannerComing() {
  // What the promotion client will place once it is asked for a banner.
  const nlohmann::json& next = KorVant::nextBannerData();
  auto games = next.is_object() ? next.find("games") : next.end();
  // True only for an object whose "games" is an array with at least one entry; other data means
  // the short card.
  return next.is_object() && games != next.end() && games->is_array() && !games->empty();
}

// Null once the root is gone, so callers test the result.
MainApp* LeaveUi::root() const { return dynamic_cast<MainApp*>(_mc.lock().get()); }

void LeaveUi::putOnTop() {
  if (!_stage) return;
  // Already on the stage, the dialog is only raised. Adding it anew is kept for the other case,
  // where it brings on onAddedToStage().
  if (parent() == _stage) _stage->setChildIndex(this, _stage->numChildren() - 1);
  else _stage->addChild(self());
}

void LeaveUi::takeOff() {
  if (parent()) removeFromParent();
}

void LeaveUi::onAddedToStage() {
  setVisible(true);
  // Centres the dialog: 1152 x 694 on 1280 x 768 lands at (64, 37). The backdrop, being a child,
  // is then moved to (-64, -37) so that it still starts at the stage's corner.
  setPosition((_stageWidth - _uiWidth) / 2, (_stageHeight - _uiHeight) / 2);
  if (auto* backdrop = getChildByName("backdrop")) backdrop->setPosition(-x(), -y());
  // The card is chosen before the banner is requested. If a banner is added after all, the ADDED
  // listener switches to the tall card.
  composeForBanner(bannerComing());
  KorVant::show("horizontal", 230 * _widthRatio, 459 * _heightRatio, 800 * _widthRatio, 270 * _heightRatio, *this,
                64 * _widthRatio, 12 * _heightRatio, 724 * _widthRatio, 248 * _heightRatio, 235 * _widthRatio);
  if (auto* r = root(); r && r->adMob && r->adMob->isSupported()) r->adMob->setVisibility(false);
}

void LeaveUi::onRemovedFromStage() {
  setVisible(false);
  // Counterpart of onAddedToStage(): the ad hidden while the dialog was up is shown again.
  if (auto* r = root(); r && r->adMob && r->adMob->isSupported()) r->adMob->setVisibility(true);
}

void LeaveUi::openResume() {
  // Listeners of the event below could take the dialog down, so it holds on to itself until the
  // method ends.
  auto keep = self();
  if (auto* r = root()) r->activateSound(false);
  putOnTop();
  fry::Event e(EVENT_RESUME_OPEN);
  dispatch(e);
  if (auto* leave = leavePanel()) leave->setVisible(false);
  if (auto* resume = resumePanel()) {
    resume->setVisible(true);
    // The panel is reused each time the dialog opens; the flag keeps a second opening from adding
    // a second click listener.
    if (!resumeListening_) {
      resumeListening_ = true;
      listen(*resume, fry::ev::CLICK, [this](fry::Event&) { closeResume(); });
    }
  }
  resumeOn = true;
}

void LeaveUi::openLeave() {
  auto keep = self();
  putOnTop();
  fry::Event e(EVENT_LEAVE_OPEN);
  dispatch(e);
  if (auto* leave = leavePanel()) {
    if (!leaveListening_) {
      leaveListening_ = true;
      if (auto* yes = leave->getChildByName("leaveui_yes"))
        listen(*yes, fry::ev::MOUSE_DOWN, [](fry::Event&) { fry::Runtime::current().app().exit(); });
      if (auto* no = leave->getChildByName("leaveui_no"))
        listen(*no, fry::ev::MOUSE_DOWN, [this](fry::Event&) { answerNo(); });
    }
    leave->setVisible(true);
  }
  // The question replaces an open resume panel, and resumeOn has to follow, or the root would go
  // on treating the game as paused.
  if (auto* resume = resumePanel()) resume->setVisible(false);
  resumeOn = false;
}

void LeaveUi::onKey(fry::Event& e) {
  auto* k = e.as<fry::KeyEvent>();
  if (!k) return;
  // Escape is the desktop's back key.
  if (k->keyCode == fry::key::BACK || k->keyCode == fry::key::ESCAPE) {
    e.preventDefault();
    openLeave();
  } else if (k->keyCode == fry::key::MENU) {
    // The menu key asks the same question as the back key, but its default action is left to run.
    openLeave();
  } else if (k->keyCode == fry::key::SEARCH) {
  } else if (!fry::key::isDeviceKey(k->keyCode)) {
    // A keyboard's typing keys are not the device's: they leave the sound alone.
  } else if (auto* r = root()) {
    r->activateSound(false);
  }
}

void LeaveUi::onDeactivate() {
  backgroundMode = true;
  MainApp* r = root();
  if (!r) return;
  // No resume panel appears during loading or a level's ad (preloaderActive), nor on a trip away
  // that the root announced through chartBoostInterstitial.
  if (!r->preloaderActive && !r->chartBoostInterstitial) openResume();
  // The announcement covers one trip only. It is cleared here, so the next deactivation opens the
  // resume panel again.
  if (r->chartBoostInterstitial) r->chartBoostInterstitial = false;
}

void LeaveUi::closeResume() {
  auto keep = self();
  fry::Event e(EVENT_RESUME_CLOSE);
  // Sent while the panel is still up and the sound still off, so listeners act before play goes
  // on.
  dispatch(e);
  if (auto* resume = resumePanel()) resume->setVisible(false);
  takeOff();
  resumeOn = false;
  // Only a request: activateSound() plays nothing when the player has switched the music off.
  if (auto* r = root()) r->activateSound(true);
}

void LeaveUi::answerNo() {
  auto keep = self();
  fry::Event e(EVENT_LEAVE_CLOSE);
  dispatch(e);
  takeOff();
  resumeOn = false;
}

}  // namespace frybloom
