/*
 * Takes pictures through PNG, JPEG and cairo surfaces and compares the pixels that come back, then
 * feeds the decoder data it must refuse. Pixels are 32-bit ARGB values with premultiplied colour,
 * as cairo keeps them. makeImage builds the samples from a function of x and y, and channel picks
 * out one byte for comparison.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/net/Image.h"

namespace fry::net {
namespace {

// Rows are found by the stride in bytes, as cairo asks, and only then indexed as 32-bit pixels.
Image makeImage(int w, int h, std::uint32_t (*colour)(int x, int y)) {
  Image img;
  img.width = w;
  img.height = h;
  img.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  img.pixels.assign(static_cast<std::size_t>(img.stride) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<std::uint32_t*>(img.pixels.data() + y * img.stride)[x] = colour(x, y);
  return img;
}

// Shift 24 gives alpha, 16 red, 8 green and 0 blue.
int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

TEST(Image, PngRoundTripKeepsPremultipliedPixels) {
  // Opaque, transparent and half-transparent pixels (premultiplied: colour <= alpha).
  Image img = makeImage(4, 3, [](int x, int y) -> std::uint32_t {
    // Each row gets its own colour. The largest, y = 2, gives 0x80A0C0, so no channel spills into
    // the next.
    if (x == 0) return 0xFF000000u | static_cast<std::uint32_t>(y * 0x405060);
    if (x == 1) return 0;
    return 0x80402010u;
  });
  auto png = encodePng(img);
  ASSERT_TRUE(png.has_value());
  // The PNG signature starts with a non-text byte, so the letters are at 1 to 3.
  EXPECT_EQ(png->substr(1, 3), "PNG");
  std::string error;
  auto back = decodeImage(*png, &error);
  ASSERT_TRUE(back.has_value()) << error;
  ASSERT_EQ(back->width, 4);
  ASSERT_EQ(back->height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(channel(back->pixel(x, y), shift), channel(img.pixel(x, y), shift), 1) << x << "," << y;
}

TEST(Image, JpegDecodesOpaque) {
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 8, 8);
  // The fill value is RGBA, and its alpha byte is ignored because this pixbuf has no alpha. The
  // decoder has to supply 0xFF itself.
  gdk_pixbuf_fill(pb, 0xC0804000u);
  gchar* buf = nullptr;
  gsize size = 0;
  ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pb, &buf, &size, "jpeg", nullptr, "quality", "100", nullptr));
  std::string bytes(buf, size);
  g_free(buf);
  g_object_unref(pb);
  auto img = decodeImage(bytes);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 8);
  std::uint32_t p = img->pixel(3, 3);
  EXPECT_EQ(channel(p, 24), 0xFF);
  // JPEG is lossy even at quality 100, hence the tolerance of 3.
  EXPECT_NEAR(channel(p, 16), 0xC0, 3);
  EXPECT_NEAR(channel(p, 8), 0x80, 3);
  EXPECT_NEAR(channel(p, 0), 0x40, 3);
}

TEST(Image, SurfaceRoundTrip) {
  Image img = makeImage(5, 2, [](int x, int) -> std::uint32_t { return 0xFF000000u | static_cast<std::uint32_t>(x); });
  SurfacePtr s = toSurface(img);
  ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
  auto back = fromSurface(s.get());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->pixel(4, 1), 0xFF000004u);
}

TEST(Image, NonPicturesAndOversizedPicturesAreRefused) {
  std::string png = *encodePng(makeImage(2, 2, [](int, int) -> std::uint32_t { return 0xFFFFFFFFu; }));
  std::string huge = png;
  // A PNG keeps its width in bytes 16 to 19, highest byte first: 0x000186A0 is 100000. The
  // header's checksum no longer matches, so the size has to be refused before that is noticed. The
  // length 4 keeps the leading zero byte in the string.
  huge.replace(16, 4, std::string("\x00\x01\x86\xA0", 4));  // width 100000
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a PNG or JPEG"},
      {"GIF89a\x01\x00\x01\x00", "not a PNG or JPEG"},
      {"<svg/>", "not a PNG or JPEG"},
      {png.substr(0, 30), ""},  // cut off
      {huge, "larger than 8192"},
      {"\xFF\xD8\xFF\xE0garbage", ""},
  };
  // An empty reason means that any message will do, but there must be one.
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    EXPECT_FALSE(decodeImage(bytes, &error).has_value()) << reason;
    EXPECT_FALSE(error.empty());
    if (!reason.empty()) {
      EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace fry::net
