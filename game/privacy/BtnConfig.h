#pragma once
#include <memory>

#include "runtime/display/Clip.h"

namespace frybloom {

// The settings button (the editor clip BtnConfigMc) on a screen: a small menu in the corner
// nearest to where the screen put it, holding the privacy button and, once the consent script
// made it visible, the consent-settings button. It sets itself up when it reaches the display
// and leaves with its screen frame.
class BtnConfig : public fry::Clip {
 public:
  BtnConfig();
  // 1 top left, 2 top right, 3 bottom right, 4 bottom left.
  int corner() const { return _corner; }
  fry::Clip* menu() const;

 private:
  void arrive();
  void frame();
  int _corner = 0;
  bool _arrived = false;
  std::weak_ptr<fry::Node> _holder;
  std::weak_ptr<fry::Node> _screen;
  int _screenFrame = 0;
  fry::Handle _added, _frame;
};

// The holder clip privacy_79 of a screen: on its first frame it asks for a settings button.
class Privacy79 : public fry::Clip {
 public:
  void onBuilt() override;
  // How the button is added (BootUp::addConfigBtn in the game).
  static void setAddConfigBtn(std::function<void(fry::Node& holder)> add);
  static void addConfigBtn(fry::Node& holder);
};

}  // namespace frybloom
