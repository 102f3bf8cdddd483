#pragma once
#include <memory>

#include "game/kit/KitScene.h"
#include "game/shell/DictionaryLabel.h"

namespace frybloom {

class PlateCamera;

// The show page: the plate as it was decorated, the switch to the other recipe, replay, and the camera
// that keeps a picture of the plate. Every plate shown here is kept in the album.
class UIShowPage : public kit::KitScene {
 public:
  PlateCamera* camera() const { return camera_.get(); }

 private:
  void built() override;
  void setUp();
  void switchTapped();
  void replayTapped();

  kit::Part<fry::Clip> disk_{*this, "disk_mc"};
  kit::Part<fry::Clip> bc_{*this, "bc"};
  kit::Part<fry::Node> replay_{*this, "replay_mc"};
  kit::Part<fry::Node> cameraButton_{*this, "camera_mc"};
  kit::Part<fry::Node> albumIcon_{*this, "albumIcon_mc"};
  kit::Part<fry::Node> savedText_{*this, "saved_txt"};
  kit::Part<fry::Node> flash_{*this, "flash_mc"};

  std::shared_ptr<PlateCamera> camera_;
  fry::Handle replayTap_;
  bool setUpDone_ = false;
};

// The replay button's label.
class replaymc_264 : public DictionaryLabel {
 public:
  replaymc_264() : DictionaryLabel("IDS_TR_REPLAY") {}
};

}  // namespace frybloom
