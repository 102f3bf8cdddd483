/*
 * Resolves built-in picture names to display nodes. A name has to be in one of the two tables
 * before anything is loaded, so other text never becomes part of a file path. The node then comes
 * from the library, for vectors that it has, or from an SVG.
 */
#include "game/privacy/elements/PubPicBase.h"

#include <array>
#include <string>

#include "runtime/assets/Library.h"
#include "runtime/base/AssetError.h"
#include "runtime/base/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"

namespace frybloom {
namespace {

// Each name needs an SVG of the same name under parents/, since bitmaps have no other source.
constexpr std::array<std::string_view, 5> kBitmaps = {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp",
                                                      "BmpFlagDown"};
constexpr std::array<std::string_view, 2> kVectors = {"VecBgHoney", "VecBgBlue"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  for (auto n : names)
    if (n == name) return true;
  return false;
}

// The picture of a built-in symbol: its own SVG under parents/ (one raster cache shared by every
// node that shows it).
fry::NodePtr picture(std::string_view name) {
  try {
    return fry::Picture::load("parents/" + std::string(name) + ".svg");
  } catch (const fry::AssetError& e) {
    fry::debugLog(std::string("[PubPicBase] ") + e.what());
    // Callers get null for a failed load, and PubPicture::setDefPic then shows an empty node.
    return nullptr;
  }
}

}  // namespace

PubPicBase& PubPicBase::INS() {
  static PubPicBase base;
  return base;
}

bool PubPicBase::isBitmap(std::string_view name) { return listed(kBitmaps, name); }
bool PubPicBase::isVector(std::string_view name) { return listed(kVectors, name); }

fry::NodePtr PubPicBase::bitmap(std::string_view name) const {
  if (!isBitmap(name)) return nullptr;
  return picture(name);
}

fry::NodePtr PubPicBase::vector(std::string_view name) const {
  if (!isVector(name)) return nullptr;
  auto& lib = fry::Library::instance();
  // A library symbol takes precedence; the SVG is the fallback.
  if (lib.has(std::string(name))) return lib.create(std::string(name));
  return picture(name);
}

}  // namespace frybloom
