#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/base/Geometry.h"
#include "runtime/net/Image.h"

namespace fry {
class Node;
}

namespace frybloom {

// A picture of a plate as it is shown, stickers included: the plate's subtree alone over the tablecloth's
// cream, the size of its drawn bounds on the stage (at most the stage). nullopt when nothing of it is drawn.
std::optional<fry::net::Image> pictureOf(fry::Node& plate);

// Where pictures go: Frybloom/ in the user's pictures folder (FRYBLOOM_PICTURES_DIR, XDG_PICTURES_DIR,
// the user-dirs file, else ~/Pictures).
std::filesystem::path picturesFolder();

// Writes the picture as a new PNG file there ("frybloom-YYYYMMDD-HHMMSS.png", numbered when taken); the
// file's path, or nullopt (with a log line) when it could not be written.
std::optional<std::filesystem::path> savePicture(const fry::net::Image& picture);

}  // namespace frybloom
