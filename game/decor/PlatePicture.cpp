/*
 * Draws a plate into an image of its own and stores it as a PNG in the game's pictures folder.
 * pictureOf() yields the image that savePicture() encodes and writes; both return nothing on
 * failure, and savePicture() also logs the reason.
 */
#include "game/decor/PlatePicture.h"

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>

#include "runtime/base/Log.h"
#include "runtime/display/Node.h"
#include "runtime/render/Renderer.h"
#include "runtime/store/AppFolders.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

constexpr int kStageW = 1280, kStageH = 768;

std::string timeStamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

std::optional<fry::net::Image> pictureOf(fry::Node& plate) {
  // The pass brings every node's placement up to date; then the plate is drawn again on its own.
  fry::Runtime::current().render();
  fry::Rect b = plate.getBounds(nullptr);
  // Rounds outwards to whole pixels and cuts at the stage edges: bounds from -10.4 to 300.2 give 0
  // to 301, a width of 301. A plate wholly off the stage leaves no area and no picture.
  double x0 = std::max(0.0, std::floor(b.x)), y0 = std::max(0.0, std::floor(b.y));
  double x1 = std::min(double(kStageW), std::ceil(b.right())), y1 = std::min(double(kStageH), std::ceil(b.bottom()));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  fry::Rect area{x0, y0, x1 - x0, y1 - y0};
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(area.w), int(area.h));
  cairo_t* cr = cairo_create(s);
  // An opaque background goes down first, otherwise the area around the plate would be transparent
  // in the PNG.
  cairo_set_source_rgb(cr, 0xFF / 255.0, 0xF6 / 255.0, 0xE6 / 255.0);
  cairo_paint(cr);
  fry::Renderer::drawSubtree(plate, cr, area);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  auto image = fry::net::fromSurface(s);
  cairo_surface_destroy(s);
  return image;
}

std::filesystem::path picturesFolder() { return fry::store::AppFolders::fromEnvironment().picturesDir / "Frybloom"; }

std::optional<std::filesystem::path> savePicture(const fry::net::Image& picture) {
  namespace fs = std::filesystem;
  auto bytes = fry::net::encodePng(picture);
  if (!bytes) {
    fry::debugLog("[Camera] the picture could not be encoded");
    return std::nullopt;
  }
  fs::path dir = picturesFolder();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    fry::debugLog("[Camera] cannot make " + dir.string() + ": " + ec.message());
    return std::nullopt;
  }
  std::string stem = "frybloom-" + timeStamp();
  fs::path file = dir / (stem + ".png");
  // The time stamp counts whole seconds, so a second picture within the same second gets "-2" and
  // the next "-3".
  for (int n = 2; fs::exists(file, ec) && n < 1000; ++n) file = dir / (stem + "-" + std::to_string(n) + ".png");
  // Written beside it first, so a picture viewer never sees half a file.
  fs::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), std::streamsize(bytes->size()));
    if (!out) {
      fry::debugLog("[Camera] cannot write " + part.string());
      fs::remove(part, ec);
      return std::nullopt;
    }
  }
  // The stream was closed at the end of the block above, so its buffer is written out before the
  // rename. Both names are in one folder, which lets the finished file appear in a single step.
  fs::rename(part, file, ec);
  if (ec) {
    fry::debugLog("[Camera] cannot save " + file.string() + ": " + ec.message());
    fs::remove(part, ec);
    return std::nullopt;
  }
  return file;
}

}  // namespace frybloom
