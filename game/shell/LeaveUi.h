#pragma once
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace frybloom {

class MainApp;

// The dialog that guards the game against the device's system events: the back key asks whether to
// leave, a return from the background finds the game under a tap-to-resume panel with all sound off.
class LeaveUi : public fry::Clip {
 public:
  static constexpr const char* EVENT_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
  static constexpr const char* EVENT_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
  static constexpr const char* EVENT_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
  static constexpr const char* EVENT_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";
  static constexpr int DESIGN_WIDTH = 1269;
  static constexpr int DESIGN_HEIGHT = 765;
  // Without a banner the panels show their short card, moved down by this (design units) so that
  // the card stands in the middle of the dialog.
  static constexpr double SHORT_PANEL_DROP = 138.5;
  static constexpr unsigned BACKDROP_COLOR = 0x3A2418;
  static constexpr double BACKDROP_ALPHA = 0.5;

  // Builds the editor clip "LeaveUi" and sets it up (the constructor of the design).
  static std::shared_ptr<LeaveUi> create(fry::Stage& stage, MainApp& root, int width = 0, int height = 0);
  ~LeaveUi() override;

  bool resumeOn = false;
  bool backgroundMode = false;

  void openResume();
  void openLeave();

  int uiWidth() const { return _uiWidth; }
  int uiHeight() const { return _uiHeight; }
  double widthRatio() const { return _widthRatio; }
  double heightRatio() const { return _heightRatio; }
  fry::Node* resumePanel() const { return getChildByName("resume_ui"); }
  fry::Node* leavePanel() const { return getChildByName("leave_ui"); }
  // The dim cover of the whole stage under the panels.
  fry::Node* backdrop() const { return getChildByName("backdrop"); }
  // The panels show the tall card with room for the promotion banner, or the short one.
  bool composedForBanner() const { return withBanner_; }

 private:
  void setup(fry::Stage& stage, MainApp& root, int width, int height);
  MainApp* root() const;
  void putOnTop();
  void takeOff();
  void onAddedToStage();
  void onRemovedFromStage();
  void onKey(fry::Event& e);
  void onDeactivate();
  void closeResume();
  void answerNo();
  void composeForBanner(bool banner);
  static bool bannerComing();

  fry::Stage* _stage = nullptr;
  std::weak_ptr<fry::Node> _mc;
  int _uiWidth = 0, _uiHeight = 0;
  double _widthRatio = 1, _heightRatio = 1;
  int _stageWidth = 0, _stageHeight = 0;
  bool resumeListening_ = false, leaveListening_ = false;
  bool withBanner_ = true;
};

// The clips of the dialog that write their texts on their first frame.
void registerLeaveUiSymbols();

}  // namespace frybloom
