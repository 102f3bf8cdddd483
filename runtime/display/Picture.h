#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/display/Node.h"

typedef struct _RsvgHandle RsvgHandle;

namespace fry {

// Owned Cairo image surface.
using SurfacePtr = std::shared_ptr<cairo_surface_t>;
SurfacePtr wrapSurface(cairo_surface_t* s);

// One SVG file, loaded once. Its user space (the viewBox) is the picture's local space; rasters are made
// once per scale step and shared by every node that shows the picture.
class SvgAsset {
 public:
  explicit SvgAsset(const std::string& path);  // throws AssetError naming the file
  ~SvgAsset();
  SvgAsset(const SvgAsset&) = delete;
  SvgAsset& operator=(const SvgAsset&) = delete;

  const std::string& path() const { return path_; }
  // Bounds of what is drawn (from the rendered alpha, not librsvg's boxes).
  const Rect& bounds() const { return bounds_; }
  const Rect& viewBox() const { return viewBox_; }

  struct Raster {
    SurfacePtr surface;
    double scale;
    double originX, originY;  // device offset of local (0, 0) inside the surface, in raster pixels
    Rect drawn;               // what the raster draws, in the picture's local space
  };
  // The raster for a scale step; `ct` tints a copy (identity: the plain raster). `outline` widens the
  // outlines that many times (see widenOutlines), so a picture shown small or large keeps its line.
  const Raster& raster(double scale, const ColorTransform& ct = {}, double outline = 1);
  // What is drawn with the outlines `outline` times as wide.
  Rect bounds(double outline);
  bool hit(Point local);
  static double scaleStep(double scale);
  // Outline factors in eighths of an octave, from a quarter to four times.
  static double outlineStep(double outline);
  std::size_t rasterCount() const { return rasters_.size(); }

 private:
  struct Outlined {
    RsvgHandle* handle;
    double reach;
  };
  const Outlined& outlined(double step);
  Raster render(double scale, double outline);
  std::string path_;
  std::string text_;
  RsvgHandle* handle_ = nullptr;
  std::map<double, Outlined> outlined_;
  Rect viewBox_;
  Rect bounds_;
  std::map<std::tuple<double, double, double, double, double, double, double, double, double>, Raster> rasters_;
};

// Pictures by path under a root folder (assets/art).
class PictureStore {
 public:
  static PictureStore& instance();
  void setRoot(std::string root) { root_ = std::move(root); }
  const std::string& root() const { return root_; }
  std::shared_ptr<SvgAsset> get(const std::string& relativePath);
  void clear() { cache_.clear(), warmQueue_.clear(); }
  // Pictures to load ahead of need, one per call of warmOne() (the window calls it in spare time, so a
  // scene's first frame does not wait for its pictures). A broken picture is skipped here; it still
  // fails where a scene asks for it.
  void queueWarmUp(std::vector<std::string> relativePaths);
  bool warmOne();

 private:
  std::string root_;
  std::vector<std::string> warmQueue_;
  std::map<std::string, std::shared_ptr<SvgAsset>> cache_;
};

// A node that shows an SVG picture.
class Picture : public Node {
 public:
  explicit Picture(std::shared_ptr<SvgAsset> asset) : asset_(std::move(asset)) {}
  static std::shared_ptr<Picture> load(const std::string& relativePath) {
    return make<Picture>(PictureStore::instance().get(relativePath));
  }
  SvgAsset& asset() const { return *asset_; }
  void setAsset(std::shared_ptr<SvgAsset> a) {
    asset_ = std::move(a);
    invalidate();
  }
  Rect contentBounds() const override;
  void drawContent(const DrawContext& dc) const override;
  bool hitContent(Point p) const override { return asset_->hit(p); }
  bool interactive() const override { return false; }

 private:
  std::shared_ptr<SvgAsset> asset_;
};

// A node that shows a decoded image (ARGB32, premultiplied), its top-left at the origin.
class Bitmap : public Node {
 public:
  explicit Bitmap(SurfacePtr surface = {}) : surface_(std::move(surface)) {}
  void setSurface(SurfacePtr s) {
    surface_ = std::move(s);
    invalidate();
  }
  cairo_surface_t* surface() const { return surface_.get(); }
  Rect contentBounds() const override;
  void drawContent(const DrawContext& dc) const override;
  bool hitContent(Point p) const override;
  bool interactive() const override { return false; }
  bool smoothing = true;

 private:
  SurfacePtr surface_;
};

// Paints a raster with the world matrix, snapping to whole pixels when nothing but a translation remains.
void paintRaster(cairo_t* cr, const Matrix& world, cairo_surface_t* s, double scale, double originX,
                 double originY, double alpha, bool fast = false);

}  // namespace fry
