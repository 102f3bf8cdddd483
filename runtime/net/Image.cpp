/*
 * Turns PNG and JPEG bytes into premultiplied ARGB32 pixels, and moves such pixels to and from
 * cairo surfaces and PNG bytes. Decoding goes from the signature to the size in the header, then
 * through gdk-pixbuf, and ends in a copy with the colours premultiplied. The size limit is tested
 * twice: on the header, and again when the decoder announces its own size. Encoding an Image goes
 * through a temporary surface, so both encoders share cairo's PNG writer.
 */
#include "runtime/net/Image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace fry::net {
namespace {

// The result is the name gdk-pixbuf knows the loader by. Null means neither signature matched,
// which includes input too short to tell.
const char* loaderTypeFor(std::string_view bytes) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return "png";
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
    return "jpeg";
  return nullptr;
}

unsigned be16(std::string_view b, std::size_t i) {
  return (static_cast<unsigned>(static_cast<unsigned char>(b[i])) << 8) | static_cast<unsigned char>(b[i + 1]);
}

// Picture size from the header, so a huge picture is refused before the decoder allocates it.
bool headerSize(std::string_view b, const char* type, unsigned& w, unsigned& h) {
  if (std::strcmp(type, "png") == 0) {
    // IHDR has to be the first chunk: 8 signature bytes, a 4-byte length, the name at 12, width at
    // 16 and height at 20, so 24 bytes are enough.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return false;
    // Joins two big-endian halves: bytes 00 00 07 80 give (0 << 16) | 0x0780 = 1920.
    w = (be16(b, 16) << 16) | be16(b, 18);
    h = (be16(b, 20) << 16) | be16(b, 22);
    return true;
  }
  // JPEG: walk the marker segments up to the first start-of-frame.
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
    unsigned marker = static_cast<unsigned char>(b[i + 1]);
    // Extra 0xFF fill bytes may stand before a marker; moving one byte at a time leaves the last
    // of them as the marker's start.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    unsigned length = be16(b, i + 2);
    // C4, C8 and CC lie inside the start-of-frame range but mark other segments, which hold no
    // picture size.
    bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Marker (2), length (2), precision (1), height (2) and width (2) take nine bytes from i.
      // Height comes before width, unlike PNG.
      if (i + 9 > b.size()) return false;
      h = be16(b, i + 5);
      w = be16(b, i + 7);
      return true;
    }
    // The length counts its own two bytes, so less than 2 is damage. A segment of length 16 at i =
    // 2 puts the next marker at 2 + 2 + 16 = 20.
    if (length < 2) return false;
    i += 2 + length;
  }
  return false;
}

// Carries the verdict of onSizePrepared back to decodeImage. It lives on that function's stack, so
// the loader may emit the signal only while decodeImage runs.
struct SizeCheck {
  bool tooLarge = false;
};

void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer user) {
  if (width > kMaxImageSide || height > kMaxImageSide) {
    static_cast<SizeCheck*>(user)->tooLarge = true;
    gdk_pixbuf_loader_set_size(loader, 1, 1);  // decode nothing of size
  }
}

// Adding 127 rounds to the nearest value instead of down: c = 200, a = 128 gives (25600 + 127) /
// 255 = 100. Opaque pixels keep their colour exactly.
inline std::uint8_t premultiply(std::uint8_t c, std::uint8_t a) {
  return static_cast<std::uint8_t>((c * a + 127) / 255);
}

Image fromPixbuf(GdkPixbuf* pixbuf) {
  Image img;
  img.width = gdk_pixbuf_get_width(pixbuf);
  img.height = gdk_pixbuf_get_height(pixbuf);
  img.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, img.width);
  img.pixels.assign(static_cast<std::size_t>(img.stride) * static_cast<std::size_t>(img.height), 0);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
  for (int y = 0; y < img.height; ++y) {
    // Each side is stepped by its own stride, because rows may end in padding.
    const guchar* s = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(srcStride);
    auto* d = reinterpret_cast<std::uint32_t*>(img.pixels.data() + static_cast<std::size_t>(y) * img.stride);
    for (int x = 0; x < img.width; ++x, s += channels) {
      std::uint8_t a = alpha ? s[3] : 255;
      d[x] = (std::uint32_t{a} << 24) | (std::uint32_t{premultiply(s[0], a)} << 16) |
             (std::uint32_t{premultiply(s[1], a)} << 8) | premultiply(s[2], a);
    }
  }
  return img;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::uint32_t Image::pixel(int x, int y) const {
  // Outside the picture reads as fully transparent, so callers may probe past the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  std::uint32_t v;
  std::memcpy(&v, pixels.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
  return v;
}

std::optional<Image> decodeImage(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const char* type = loaderTypeFor(bytes);
  if (!type) return fail("not a PNG or JPEG picture");
  unsigned w = 0, h = 0;
  if (!headerSize(bytes, type, w, h)) return fail(std::string("damaged ") + type + " header");
  // Compared as unsigned, so a header claiming 2^31 or more stays large and is refused instead of
  // turning negative.
  if (w > kMaxImageSide || h > kMaxImageSide)
    return fail("picture larger than " + std::to_string(kMaxImageSide) + " pixels a side");
  GError* gerror = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, &gerror);
  if (!loader) {
    std::string why = std::string("no ") + type + " decoder: " + (gerror ? gerror->message : "unknown");
    if (gerror) g_error_free(gerror);
    return fail(why);
  }
  SizeCheck size;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &size);
  bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &gerror);
  // The loader has to be closed before its last reference goes, even after a failed write. The
  // error slot is passed only if the write succeeded, since GLib must not be given one that is
  // already filled.
  bool closed = gdk_pixbuf_loader_close(loader, written ? &gerror : nullptr);
  std::string why = gerror ? gerror->message : "cannot decode picture";
  if (gerror) g_error_free(gerror);
  std::optional<Image> result;
  // Tested before success: the 1 by 1 decode may have gone well, but its result must not pass for
  // the picture.
  if (size.tooLarge) {
    why = "picture larger than " + std::to_string(kMaxImageSide) + " pixels a side";
  } else if (written && closed) {
    // The pixbuf belongs to the loader, so its pixels are copied out before the loader is released
    // below.
    if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) result = fromPixbuf(pixbuf);
  }
  g_object_unref(loader);
  if (!result) return fail(why);
  return result;
}

SurfacePtr toSurface(const Image& image) {
  SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  // On failure cairo hands back a surface in an error state, not null; callers have to look at its
  // status.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS || image.empty()) return s;
  cairo_surface_flush(s.get());
  unsigned char* dst = cairo_image_surface_get_data(s.get());
  int dstStride = cairo_image_surface_get_stride(s.get());
  // Copied row by row because the two strides may differ; only width * 4 bytes of each row are
  // pixels.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(dst + static_cast<std::size_t>(y) * dstStride,
                image.pixels.data() + static_cast<std::size_t>(y) * image.stride, static_cast<std::size_t>(image.width) * 4);
  // Pixels were written behind cairo's back, so it has to be told to drop anything it cached.
  cairo_surface_mark_dirty(s.get());
  return s;
}

std::optional<Image> fromSurface(cairo_surface_t* surface) {
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    return std::nullopt;
  cairo_surface_flush(surface);
  Image img;
  img.width = cairo_image_surface_get_width(surface);
  img.height = cairo_image_surface_get_height(surface);
  img.stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // A finished surface has no data left. A surface with no area passes and gives an empty Image.
  if (!data && img.width > 0 && img.height > 0) return std::nullopt;
  img.pixels.assign(data, data + static_cast<std::size_t>(img.stride) * static_cast<std::size_t>(img.height));
  return img;
}

std::optional<std::string> encodePng(cairo_surface_t* surface) {
  if (!surface) return std::nullopt;
  std::string out;
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return out;
}

std::optional<std::string> encodePng(const Image& image) {
  if (image.empty()) return std::nullopt;
  SurfacePtr s = toSurface(image);
  return encodePng(s.get());
}

}  // namespace fry::net
