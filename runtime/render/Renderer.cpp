/*
 * Paints the node tree into one Cairo surface, touching only the regions that changed. A pass has
 * two halves: update() walks down the tree, folds each changed node's placement, colour and
 * visibility into its renderState() and reports dirty regions to the stage, then render() clears
 * each region and draws the tree through that clip. The drawing functions read the state update()
 * left behind, so they need an update pass before them. Nodes with filters take a side path
 * through a cached picture of their whole subtree, redone when the node's version moves on.
 */
#include "runtime/render/Renderer.h"

#include <cmath>
#include <memory>

#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Blur.h"

namespace fry {
namespace {

constexpr double kQuickTurnDegrees = 3;  // per frame; below this a turning picture is drawn smooth

struct FilterCache {
  // The largest value marks a cache that has composed nothing yet, so the first draw finds a
  // mismatch and fills it.
  std::uint64_t version = ~0ull;
  SurfacePtr composed;
  Rect area;
};

void drawTree(Node& n, cairo_t* cr, const Rect& clip, const Matrix& base);

// Draws the node's own content, then its children on top in list order. `drawn` covers the content
// alone, so a node outside the clip can still have children inside it.
void drawNode(Node& n, cairo_t* cr, const Rect& clip, const Matrix& base) {
  auto& rs = n.renderState();
  if (rs.drawn.intersects(clip)) {
    DrawContext dc{cr, base * rs.world, rs.alpha, rs.color, rs.turning};
    cairo_save(cr);
    cairo_matrix_t cm{dc.world.a, dc.world.b, dc.world.c, dc.world.d, dc.world.tx, dc.world.ty};
    // This replaces the context's matrix instead of adding to it, which is why `base` has to carry
    // the whole offset of the target.
    cairo_set_matrix(cr, &cm);
    n.drawContent(dc);
    cairo_restore(cr);
  }
  for (const auto& c : n.children()) drawTree(*c, cr, clip, base);
}

SurfacePtr applyFilters(const Node& n, SurfacePtr content, const Rect& area) {
  int w = static_cast<int>(area.w), h = static_cast<int>(area.h);
  // Blur sizes are in the node's own units while the surface is in stage pixels: with a world
  // scale of 2 a blur of 4 becomes 8. The scale is the length of the transformed x axis, so
  // rotation does not alter it.
  double scale = std::max(std::hypot(n.renderState().world.a, n.renderState().world.b), 1e-6);
  for (const auto& f : n.filters()) {
    if (f.kind == Filter::Kind::Blur) {
      boxBlur(content.get(), f.blur.blurX * scale, f.blur.blurY * scale);
      continue;
    }
    const auto& g = f.glow;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    // An A8 target keeps just the alpha of what is painted on it, which gives the silhouette the
    // glow is made from.
    cairo_set_source_surface(mc, content.get(), 0, 0);
    cairo_paint(mc);
    cairo_destroy(mc);
    boxBlur(mask, g.blurX * scale, g.blurY * scale);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* oc = cairo_create(out);
    Color col = Color::fromHex(g.color);
    cairo_set_source_rgba(oc, col.r, col.g, col.b, std::min(1.0, g.alpha));
    // Strength thickens the glow: paint the mask several times.
    int passes = std::clamp(static_cast<int>(std::ceil(g.strength)), 1, 6);
    // Each pass covers part of what the last left open: a mask value of 0.5 at alpha 1 builds up
    // to 0.5, 0.75, then 0.875. Strength 2.5 gives 3 passes, 0 still gives one, and 10 is held at
    // 6.
    for (int i = 0; i < passes; ++i) cairo_mask_surface(oc, mask, 0, 0);
    cairo_set_source_surface(oc, content.get(), 0, 0);
    cairo_paint(oc);
    cairo_destroy(oc);
    cairo_surface_destroy(mask);
    content = wrapSurface(out);
  }
  return content;
}

void drawFiltered(Node& n, cairo_t* cr, const Matrix& base) {
  auto& rs = n.renderState();
  auto cache = std::static_pointer_cast<FilterCache>(rs.filterCache);
  if (!cache) {
    cache = std::make_shared<FilterCache>();
    rs.filterCache = cache;
  }
  if (cache->version != rs.version) {
    Rect area = rs.subtree.roundedOut();
    if (area.empty()) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(area.w), int(area.h));
    cairo_t* c2 = cairo_create(s);
    // Draws the whole subtree and not just the current clip, because the result serves later clips
    // too. It calls drawNode() since drawTree() would see the filters and come straight back here.
    // With the area at (40, 10), that stage point lands on pixel (0, 0) and is put back at (40,
    // 10) below.
    drawNode(n, c2, area, Matrix::translation(-area.x, -area.y));
    cairo_destroy(c2);
    cache->composed = applyFilters(n, wrapSurface(s), area);
    cache->area = area;
    cache->version = rs.version;
  }
  cairo_save(cr);
  cairo_matrix_t cm{base.a, base.b, base.c, base.d, base.tx, base.ty};
  cairo_set_matrix(cr, &cm);
  cairo_set_source_surface(cr, cache->composed.get(), cache->area.x, cache->area.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

void drawTree(Node& n, cairo_t* cr, const Rect& clip, const Matrix& base) {
  auto& rs = n.renderState();
  // Alpha and visibility are inherited, so a hidden or fully transparent node rules out everything
  // below it as well.
  if (!rs.shown || rs.alpha <= 0 || !rs.subtree.intersects(clip)) return;
  if (!n.filters().empty()) drawFiltered(n, cr, base);
  else drawNode(n, cr, clip, base);
}

}  // namespace

Renderer::Renderer(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Renderer::~Renderer() { cairo_surface_destroy(surface_); }

void Renderer::update(Node& n, const Node* parent, bool forced, Stage& stage) {
  auto& rs = n.renderState();
  bool changed = forced || n.selfDirty();
  // A skipped node keeps its state from an earlier pass, and its parent still reads that `subtree`
  // when it unites its children.
  if (!changed && !n.subtreeDirty()) return;
  Rect oldSubtree = rs.subtree;
  if (changed) {
    const Node::RenderState* prs = parent ? &parent->renderState() : nullptr;
    rs.world = (prs ? prs->world : Matrix{}) * n.localMatrix();
    ColorTransform ct = (prs ? prs->color : ColorTransform{}).concat(n.colorTransform());
    rs.alpha = (prs ? prs->alpha : 1.0) * n.alpha() * ct.alphaMultiplier;
    // The multiplier now lives in rs.alpha. Left in the colour as well, it would reach the
    // children twice, once through each.
    ct.alphaMultiplier = 1;
    rs.color = ct;
    rs.shown = (prs ? prs->shown : true) && n.visible();
    // Turning pictures cost most when resampled smoothly; while the angle moves quickly nobody sees the
    // difference, so they go fast and get one smooth redraw when they rest. A slow turn (a rocking hint,
    // the end of an easing) is followed by the eye: its nearest-pixel edges would show, so it stays smooth.
    double angle = std::atan2(rs.world.b, rs.world.a);
    // The remainder takes the short way round: from 179 to -179 degrees counts as 2, not 358.
    double turned = std::abs(std::remainder(angle - rs.angle, 2 * M_PI)) * 180 / M_PI;
    // One that shows up at an angle has not turned at all.
    bool turning = !rs.world.axisAligned() && !rs.drawn.empty() && turned >= kQuickTurnDegrees;
    if (turning) turned_.push_back(n.weak());
    rs.turning = turning;
    rs.angle = angle;
    Rect nb = rs.shown && rs.alpha > 0 ? rs.world.mapRect(n.contentBounds()) : Rect{};
    // Both places need painting: the old one to wipe the node away, the new one to show it. A node
    // that was hidden has an empty new place.
    stage.addDirty(rs.drawn);
    stage.addDirty(nb);
    rs.drawn = nb;
  }
  Rect sub = rs.drawn;
  for (const auto& c : n.children()) {
    update(*c, &n, changed, stage);
    sub = sub.united(c->renderState().subtree);
  }
  // A filter spreads a change in any descendant beyond that descendant's own rectangle, so the
  // whole padded subtree is repainted, old and new, and the version step makes the cached picture
  // stale.
  if (!n.filters().empty()) {
    if (rs.shown) sub = sub.inflated(n.filterPadding() * std::max(std::hypot(rs.world.a, rs.world.b), 1e-6));
    ++rs.version;
    stage.addDirty(oldSubtree);
    stage.addDirty(sub);
  }
  rs.subtree = rs.shown ? sub : Rect{};
  n.clearDirty();
}

const std::vector<Rect>& Renderer::render(Stage& stage) {
  dirty_.clear();
  // What turned on the last pass is looked at again: once it rests it gets its smooth redraw.
  std::vector<std::weak_ptr<Node>> turned;
  // Swapped out because update() fills turned_ again for nodes still turning fast. This comes
  // before the changed() test, or a stage with nothing else new would return there without the
  // smooth redraw.
  turned.swap(turned_);
  for (auto& w : turned)
    if (auto n = w.lock()) n->invalidate();
  if (!stage.changed()) return dirty_;
  bool full = stage.fullRedraw();
  update(stage, nullptr, false, stage);
  dirty_ = stage.takeDirty();
  // The update above still had to run, since drawing relies on the placements it computes.
  if (full) dirty_ = {Rect{0, 0, double(width_), double(height_)}};
  stage.clearChanged();
  if (dirty_.empty()) return dirty_;
  cairo_t* cr = cairo_create(surface_);
  Color bg = Color::fromHex(stage.backgroundColor());
  for (const auto& r : dirty_) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    // SOURCE replaces the old pixels instead of blending with them. As each region starts again
    // from the background, translucent content does not build up where regions overlap.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, bg.r, bg.g, bg.b);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawTree(stage, cr, r, Matrix{});
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  return dirty_;
}

// `area` gives the offset and skips what lies outside, but does not clip: a node across its edge
// is drawn whole. Ancestors' placement and alpha are already folded in; their filters are not
// applied.
void Renderer::drawSubtree(Node& n, cairo_t* cr, const Rect& area) {
  drawTree(n, cr, area, Matrix::translation(-area.x, -area.y));
}

// Overlapping regions count in full: two of 10 by 10 give 200 even where they share pixels.
double Renderer::paintedArea() const {
  double a = 0;
  for (const auto& r : dirty_) a += r.w * r.h;
  return a;
}

bool Renderer::writePng(const std::string& path) const {
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace fry
