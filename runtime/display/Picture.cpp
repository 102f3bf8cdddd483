/*
 * Loads SVG pictures, turns them into cached Cairo surfaces and paints those under a node's world
 * matrix. A draw asks the asset for a raster near the wanted size, colour and outline width;
 * scales and outlines are rounded to steps so that small changes reuse a cached raster, and
 * paintRaster makes up the remaining difference. Each raster carries the origin that ties its
 * pixels to picture coordinates, and painting and hit tests both depend on it. The store keeps one
 * asset per relative path and can load queued ones ahead of use, one per call.
 */
#include "runtime/display/Picture.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <cctype>
#include <set>
#include <sstream>

#include "runtime/base/AssetError.h"
#include "runtime/base/GuardedFile.h"
#include "runtime/display/OutlineWidth.h"

namespace fry {
namespace {

// Duplicate ids make librsvg blank whole groups without a word; refuse such files.
void checkIds(const std::string& path, const std::string& text) {
  std::set<std::string> seen;
  // Text search rather than parsing: the white space test rules out the "id" inside "width", and
  // the '=' and quote tests rule out ordinary words.
  for (std::size_t at = text.find("id"); at != std::string::npos; at = text.find("id", at + 2)) {
    // An attribute named exactly "id": preceded by white space, then optional spaces, '=', a quote.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(text[at - 1]))) continue;
    std::size_t i = at + 2;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != '=') continue;
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
    char quote = text[i];
    std::size_t end = text.find(quote, i + 1);
    if (end == std::string::npos) break;
    std::string id = text.substr(i + 1, end - i - 1);
    if (!seen.insert(id).second) throw AssetError("picture " + path + ": duplicate id \"" + id + "\"");
  }
}

// Box of the pixels that are not fully transparent, mapped back by the origin and scale. The + 1
// counts both end pixels: columns 3 to 5 are 3 wide. Returns an empty rectangle when nothing is
// drawn.
Rect alphaBounds(cairo_surface_t* s, double scale, double ox, double oy) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int minX = w, minY = h, maxX = -1, maxY = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  return {(minX - ox) / scale, (minY - oy) / scale, (maxX - minX + 1) / scale, (maxY - minY + 1) / scale};
}

// Recolours the surface in place, so the caller must pass one that nobody else shares.
void tint(cairo_surface_t* s, const ColorTransform& ct) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      double a = (p >> 24) / 255.0;
      // A clear pixel can only become visible through a positive alpha offset; otherwise it stays
      // as it is.
      if (a == 0 && ct.alphaOffset <= 0) continue;
      // Un-premultiply, transform, premultiply again.
      auto chan = [&](int shift, double m, double o) {
        // ARGB32 stores colour multiplied by alpha, while the transform is meant for the plain
        // colour. Alpha 128 with stored red 64 gives 64 / 0.502, about 127.5.
        double v = a > 0 ? ((p >> shift) & 0xFF) / a : 0;
        return std::clamp(v * m + o, 0.0, 255.0);
      };
      double r = chan(16, ct.redMultiplier, ct.redOffset);
      double g = chan(8, ct.greenMultiplier, ct.greenOffset);
      double b = chan(0, ct.blueMultiplier, ct.blueOffset);
      // The new alpha is worked out in 0 to 255, where the offset applies, then brought back to 0
      // to 1 to premultiply the channels.
      double na = std::clamp(a * 255 * ct.alphaMultiplier + ct.alphaOffset, 0.0, 255.0) / 255.0;
      row[x] = (std::uint32_t(std::lround(na * 255)) << 24) | (std::uint32_t(std::lround(r * na)) << 16) |
               (std::uint32_t(std::lround(g * na)) << 8) | std::uint32_t(std::lround(b * na));
    }
  }
  cairo_surface_mark_dirty(s);
}

// From bytes already read, with the file as the base for anything the picture refers to.
RsvgHandle* openSvg(const std::string& path, const std::string& text) {
  GError* err = nullptr;
  // The stream borrows the text without copying it (no destroy function is given), so `text` has
  // to outlive the read. The synchronous load below finishes before this function returns.
  GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
  GFile* base = g_file_new_for_path(path.c_str());
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &err);
  g_object_unref(base);
  g_object_unref(stream);
  if (!handle) {
    std::string msg = err ? err->message : "unknown error";
    if (err) g_error_free(err);
    throw AssetError("picture " + path + ": " + msg);
  }
  return handle;
}

}  // namespace

// Takes over the caller's reference: the surface is destroyed with the last pointer, so the caller
// must not destroy it as well.
SurfacePtr wrapSurface(cairo_surface_t* s) { return SurfacePtr(s, cairo_surface_destroy); }

// Throws AssetError for a file that is missing, unreadable, has repeated ids, cannot be parsed or
// has no size. The order matters: raster() needs the handle and the view box in place.
SvgAsset::SvgAsset(const std::string& path) : path_(path) {
  GuardedRead file = readGuardedFile(path, FileKind::Picture);
  if (file.missing) throw AssetError("missing picture: " + path);
  if (!file.ok) throw AssetError(file.error);
  checkIds(path, file.bytes);
  // The text is kept after parsing because outlined() rewrites it for each other outline width.
  text_ = std::move(file.bytes);
  handle_ = openSvg(path, text_);
  gboolean hasW = false, hasH = false, hasVb = false;
  RsvgLength w{}, h{};
  RsvgRectangle vb{};
  rsvg_handle_get_intrinsic_dimensions(handle_, &hasW, &w, &hasH, &h, &hasVb, &vb);
  // Without a view box the picture's pixel size is used, with its corner at 0, 0.
  if (hasVb) viewBox_ = {vb.x, vb.y, vb.width, vb.height};
  else {
    double pw = 0, ph = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle_, &pw, &ph);
    viewBox_ = {0, 0, pw, ph};
  }
  if (viewBox_.empty()) throw AssetError("picture " + path + ": no size");
  // The bounds come from the pixels really drawn at scale 1, not from the view box, so empty
  // margins do not count.
  const Raster& r1 = raster(1.0);
  bounds_ = r1.drawn;
}

SvgAsset::~SvgAsset() {
  // The entry for step 1 borrows handle_ itself; releasing it here too would drop the same
  // reference twice.
  for (auto& [step, o] : outlined_)
    if (o.handle != handle_) g_object_unref(o.handle);
  if (handle_) g_object_unref(handle_);
}

double SvgAsset::outlineStep(double outline) {
  outline = std::clamp(outline, 0.25, 4.0);
  return std::exp2(std::round(std::log2(outline) * 8) / 8);
}

// `step` must come from outlineStep(), since the map is searched by the exact double. The first
// request for a width other than 1 rewrites and parses the whole picture; later ones are lookups.
const SvgAsset::Outlined& SvgAsset::outlined(double step) {
  auto it = outlined_.find(step);
  if (it != outlined_.end()) return it->second;
  Outlined o{handle_, 0};
  if (step != 1) {
    WidenedOutlines w = widenOutlines(text_, step);
    o = {openSvg(path_, w.svg), w.reach};
  }
  return outlined_.emplace(step, o).first->second;
}

// Widened outlines reach past the measured box, so it grows by that much on each side. Thinner
// outlines leave it unchanged, which may be slightly too large but never cuts the drawing off.
Rect SvgAsset::bounds(double outline) {
  double step = outlineStep(outline);
  if (step == 1) return bounds_;
  double reach = outlined(step).reach;
  return reach > 0 ? bounds_.inflated(reach) : bounds_;
}

// Rounds to quarters of a doubling, between 1/16 and 8, ignoring mirroring. A scale of 1.3 becomes
// 2^(2/4), about 1.41, and painting shrinks that raster by the remaining 0.92.
double SvgAsset::scaleStep(double scale) {
  scale = std::clamp(std::abs(scale), 1.0 / 16, 8.0);
  return std::exp2(std::round(std::log2(scale) * 4) / 4);
}

// Draws the picture at a scale and outline already rounded by the step functions. The two extra
// pixels leave a margin of one on each side, matched by the translate below.
SvgAsset::Raster SvgAsset::render(double scale, double outline) {
  int w = static_cast<int>(std::ceil(viewBox_.w * scale)) + 2;
  int h = static_cast<int>(std::ceil(viewBox_.h * scale)) + 2;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, 1, 1);
  cairo_scale(cr, scale, scale);
  RsvgRectangle vp{0, 0, viewBox_.w, viewBox_.h};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(outlined(outline).handle, cr, &vp, &err) && err) g_error_free(err);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  // The pixel where picture coordinate 0 lands. With a view box starting at -50 and scale 2, ox is
  // 101, so x = -50 falls on pixel 1, just inside the margin.
  double ox = 1 - viewBox_.x * scale, oy = 1 - viewBox_.y * scale;
  // Crop to what is drawn: transparent margins would still cost time in every transformed paint.
  Rect alpha = alphaBounds(s, 1.0, 0, 0);
  Rect local = alpha.empty() ? Rect{} : Rect{(alpha.x - ox) / scale, (alpha.y - oy) / scale, alpha.w / scale, alpha.h / scale};
  // One pixel around the drawing is kept where there is room, so smooth sampling can fade the edge
  // out.
  Rect drawn = alpha.inflated(1).intersected({0, 0, double(w), double(h)});
  // A blank picture still gets a valid 1 by 1 surface.
  if (drawn.empty()) drawn = {0, 0, 1, 1};
  // Copying pays only when over a tenth of the area goes: on 100 by 100, a drawn box of 90 by 90
  // is cropped and one of 96 by 96 is not.
  if (drawn.w * drawn.h < 0.9 * w * h) {
    cairo_surface_t* c = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(drawn.w), int(drawn.h));
    cairo_t* cc = cairo_create(c);
    cairo_set_source_surface(cc, s, -drawn.x, -drawn.y);
    cairo_set_operator(cc, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cc);
    cairo_destroy(cc);
    cairo_surface_destroy(s);
    cairo_surface_flush(c);
    // The crop moves the pixels, so the origin moves with them; picture coordinates still land on
    // the same pixels.
    return {wrapSurface(c), scale, ox - drawn.x, oy - drawn.y, local};
  }
  return {wrapSurface(s), scale, ox, oy, local};
}

const SvgAsset::Raster& SvgAsset::raster(double scale, const ColorTransform& ct, double outline) {
  double step = scaleStep(scale);
  double line = outlineStep(outline);
  ColorTransform key = ct;
  // Leaving opacity out of the key lets a fade reuse one raster instead of making one for each
  // alpha value.
  key.alphaMultiplier = 1;  // opacity is applied when painting
  auto k = std::make_tuple(step, key.redMultiplier, key.greenMultiplier, key.blueMultiplier, key.redOffset,
                           key.greenOffset, key.blueOffset, key.alphaOffset, line);
  auto it = rasters_.find(k);
  if (it != rasters_.end()) return it->second;
  Raster r;
  if (key.isIdentity()) {
    r = render(step, line);
  } else {
    // The inner call passes the default transform and so takes the plain branch. It also leaves
    // the plain raster cached for other tints to start from.
    r = raster(step, {}, line);  // copy of the plain raster, then tinted
    const auto& plain = r.surface;
    int w = cairo_image_surface_get_width(plain.get()), h = cairo_image_surface_get_height(plain.get());
    // `r` still shares the cached plain surface at this point; tinting that one would recolour the
    // untinted picture everywhere.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, plain.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    tint(copy, key);
    r.surface = wrapSurface(copy);
  }
  return rasters_.emplace(k, std::move(r)).first->second;
}

// Tests against the scale 1 raster, whatever size the picture is shown at. Rounding down matters
// left of and above the raster: -0.5 must become -1 and miss, not 0.
bool SvgAsset::hit(Point local) {
  const Raster& r = raster(1.0);
  int px = static_cast<int>(std::floor(local.x + r.originX));
  int py = static_cast<int>(std::floor(local.y + r.originY));
  cairo_surface_t* s = r.surface.get();
  if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(s) || py >= cairo_image_surface_get_height(s))
    return false;
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                            py * cairo_image_surface_get_stride(s));
  // Alpha up to 8 of 255 counts as a miss, so the faintest edge pixels do not catch the pointer.
  return (row[px] >> 24) > 8;
}

PictureStore& PictureStore::instance() {
  static PictureStore store;
  return store;
}

// Loads on first use and then shares the same asset, which the cache keeps alive. A failed load
// throws before anything is cached, so the next call tries again.
std::shared_ptr<SvgAsset> PictureStore::get(const std::string& rel) {
  auto it = cache_.find(rel);
  if (it != cache_.end()) return it->second;
  if (rel.find("..") != std::string::npos) throw AssetError("picture path leaves the art folder: " + rel);
  std::string full = root_.empty() ? rel : root_ + "/" + rel;
  auto asset = std::make_shared<SvgAsset>(full);
  cache_[rel] = asset;
  return asset;
}

void PictureStore::queueWarmUp(std::vector<std::string> paths) {
  // Taken from the back: reverse so the first named loads first.
  warmQueue_.assign(paths.rbegin(), paths.rend());
}

// Loads at most one picture per call, so the caller can spread the work out; cached paths are
// skipped without ending the call. True means a load was tried, even if it failed, and false means
// the queue is empty. A failure is swallowed here and comes up again when get() is called for that
// picture.
bool PictureStore::warmOne() {
  while (!warmQueue_.empty()) {
    std::string path = std::move(warmQueue_.back());
    warmQueue_.pop_back();
    if (cache_.count(path)) continue;
    try {
      get(path);
    } catch (const AssetError&) {
    }
    return true;
  }
  return false;
}

void paintRaster(cairo_t* cr, const Matrix& m, cairo_surface_t* s, double scale, double ox, double oy,
                 double alpha, bool fast) {
  // A picture shrunk to nothing (a pop-in's first frame) covers no pixel; resampling it through the
  // inverse of a near-singular matrix would fail and leave the whole frame's surface in error.
  double reach = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)) / scale *
                 std::max(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  // Written as a negated test so that a NaN from a broken matrix also returns here.
  if (!(reach >= 0.01)) return;
  double sx = m.a / scale, sy = m.d / scale;
  // Holds when the raster is already at screen size, as with step 2 under a world scale of 2.
  // Mirrored pictures give -1 and take the other path.
  bool whole = m.axisAligned() && std::abs(sx - 1) < 1e-6 && std::abs(sy - 1) < 1e-6;
  cairo_save(cr);
  if (whole) {
    // Whole-pixel fast path: no resampling.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, std::round(m.tx - ox), std::round(m.ty - oy));
  } else {
    // A transformed paint samples every pixel of the clip: clip first to the raster's box on screen.
    Matrix toDevice{m.a / scale, m.b / scale, m.c / scale, m.d / scale, m.tx, m.ty};
    Rect box = toDevice.mapRect({-ox, -oy, double(cairo_image_surface_get_width(s)),
                                 double(cairo_image_surface_get_height(s))}).roundedOut();
    // The box is in device pixels, so the clip is set under the identity matrix, before the
    // picture's own matrix goes in.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    cairo_matrix_t cm{toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty};
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, s, -ox, -oy);
    cairo_pattern_set_filter(cairo_get_source(cr), fast ? CAIRO_FILTER_FAST : CAIRO_FILTER_BILINEAR);
  }
  if (alpha >= 1) cairo_paint(cr);
  else cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// The inverse of the node's scale: at half size the outline is drawn twice as wide and ends up
// looking full width. drawContent() must use the same factor, or the bounds would not fit the
// drawing.
Rect Picture::contentBounds() const { return asset_->bounds(1 / outlineScale()); }

void Picture::drawContent(const DrawContext& dc) const {
  // The larger of the two axis scales picks the raster, so a picture stretched to 2 by 1 uses the
  // one for 2 and stays sharp along its longer side.
  double scale = std::max(std::hypot(dc.world.a, dc.world.b), std::hypot(dc.world.c, dc.world.d));
  const auto& r = asset_->raster(scale, dc.color, 1 / outlineScale());
  paintRaster(dc.cr, dc.world, r.surface.get(), r.scale, r.originX, r.originY, dc.alpha, dc.fast);
}

Rect Bitmap::contentBounds() const {
  if (!surface_) return {};
  return {0, 0, double(cairo_image_surface_get_width(surface_.get())),
          double(cairo_image_surface_get_height(surface_.get()))};
}

void Bitmap::drawContent(const DrawContext& dc) const {
  if (!surface_) return;
  // The bitmap's own pixels are its coordinates: scale 1, with the origin in the top left corner.
  paintRaster(dc.cr, dc.world, surface_.get(), 1.0, 0, 0, dc.alpha);
}

bool Bitmap::hitContent(Point p) const {
  if (!surface_) return false;
  cairo_surface_t* s = surface_.get();
  int px = int(std::floor(p.x)), py = int(std::floor(p.y));
  if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(s) || py >= cairo_image_surface_get_height(s))
    return false;
  // Finishes pending Cairo drawing before the pixels are read directly.
  cairo_surface_flush(s);
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                            py * cairo_image_surface_get_stride(s));
  return (row[px] >> 24) > 8;
}

}  // namespace fry
