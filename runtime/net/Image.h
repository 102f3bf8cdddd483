#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fry::net {

// A decoded picture in cairo's ARGB32 layout: premultiplied alpha, one native-endian
// 32-bit word per pixel, rows `stride` bytes apart.
struct Image {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t pixel(int x, int y) const;  // 0xAARRGGBB, premultiplied
};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Largest picture accepted from outside, per side; bigger ones are refused before any pixel
// memory is taken.
inline constexpr int kMaxImageSide = 8192;

// PNG or JPEG bytes (told by their signature; other formats are refused). nullopt, with the
// reason in *error, when the bytes are not a picture of those kinds.
std::optional<Image> decodeImage(std::string_view bytes, std::string* error = nullptr);

// A surface owning a copy of the pixels.
SurfacePtr toSurface(const Image& image);
std::optional<Image> fromSurface(cairo_surface_t* surface);

// PNG file bytes; nullopt if cairo cannot encode.
std::optional<std::string> encodePng(const Image& image);
std::optional<std::string> encodePng(cairo_surface_t* surface);

}  // namespace fry::net
