#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "runtime/display/Node.h"
#include "runtime/net/Image.h"

namespace frybloom {

// The camera button of the show page and of the album's big plate: a tap saves a picture of the plate to
// the pictures folder, the screen flashes and the picture flies into the album icon, and the "saved" text
// shows for a moment. Its listeners belong to `owner`, so it ends with the scene.
class PlateCamera : public std::enable_shared_from_this<PlateCamera> {
 public:
  struct Parts {
    fry::Node* button = nullptr;
    fry::Node* plate = nullptr;
    fry::Node* albumIcon = nullptr;  // where the picture flies; optional
    fry::Node* flash = nullptr;      // a white cover; optional
    fry::Node* savedText = nullptr;  // a text field; optional
  };
  static constexpr double kFlashSeconds = 0.35;
  static constexpr double kFlySeconds = 0.7;
  static constexpr double kSavedSeconds = 2.0;

  static std::shared_ptr<PlateCamera> attach(fry::Node& owner, Parts parts);

  // The last picture saved, if any.
  const std::optional<std::filesystem::path>& lastSaved() const { return lastSaved_; }
  // True from a tap until its picture has flown into the album.
  bool busy() const { return busy_; }
  // What a tap does (tests and the keyboard call it too).
  void shoot();

 private:
  PlateCamera(fry::Node& owner, Parts parts) : owner_(owner.weak()), parts_(parts) {}
  void flash();
  void fly(const fry::net::Image& picture);
  void showSaved();

  std::weak_ptr<fry::Node> owner_;
  Parts parts_;
  bool busy_ = false;
  std::optional<std::filesystem::path> lastSaved_;
};

}  // namespace frybloom
