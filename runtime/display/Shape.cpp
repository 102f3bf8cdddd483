/*
 * Records drawing calls as a list of paths and replays them through Cairo for painting and hit
 * testing. A style call closes the current path, and the next drawing call opens a new one that
 * copies the fill and line in force, so earlier paths keep their look. draw() and hit() share
 * replay(), which keeps the tested outline the same as the painted one. Recording an operation or
 * clearing fires onChange, which Shape and Sprite use to invalidate themselves.
 */
#include "runtime/display/Shape.h"

#include <cmath>

namespace fry {

Color applyColorTransform(Color c, const ColorTransform& ct) {
  // Colours run from 0 to 1 while offsets are in 255ths: 0.5 with multiplier 1 and offset 51 gives
  // 0.7. Alpha takes only its offset here.
  auto ch = [](double v, double m, double o) { return std::clamp(v * m + o / 255.0, 0.0, 1.0); };
  return {ch(c.r, ct.redMultiplier, ct.redOffset), ch(c.g, ct.greenMultiplier, ct.greenOffset),
          ch(c.b, ct.blueMultiplier, ct.blueOffset), ch(c.a, 1.0, ct.alphaOffset)};
}

void Graphics::clear() {
  paths_.clear();
  fill_.reset();
  lineWidth_ = 0;
  open_ = false;
  changed();
}

Graphics::Path& Graphics::current() {
  if (!open_) {
    paths_.push_back(Path{fill_, lineWidth_, line_, {}});
    open_ = true;
  }
  return paths_.back();
}

void Graphics::beginFill(unsigned rgb, double alpha) {
  // Ends the current path without calling changed(), since a style alone draws nothing until an
  // operation follows.
  open_ = false;
  fill_ = Color::fromHex(rgb, alpha);
}
void Graphics::endFill() {
  open_ = false;
  fill_.reset();
}
void Graphics::lineStyle(double width, unsigned rgb, double alpha) {
  open_ = false;
  lineWidth_ = width;
  line_ = Color::fromHex(rgb, alpha);
}
void Graphics::moveTo(double x, double y) {
  current().ops.push_back({Op::Move, {x, y}});
  pen_ = {x, y};
  changed();
}
void Graphics::lineTo(double x, double y) {
  auto& p = current();
  // A path that begins with a line needs a start point, so it picks up where the pen was left,
  // even across a style change.
  if (p.ops.empty()) p.ops.push_back({Op::Move, {pen_.x, pen_.y}});
  p.ops.push_back({Op::Line, {x, y}});
  pen_ = {x, y};
  changed();
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
  auto& p = current();
  if (p.ops.empty()) p.ops.push_back({Op::Move, {pen_.x, pen_.y}});
  // Quadratic to cubic control points.
  double x0 = pen_.x, y0 = pen_.y;
  // Each cubic control point lies two thirds of the way from an end to the quadratic one: from (0,
  // 0) via (30, 60) to (90, 0) gives (20, 40) and (50, 40).
  p.ops.push_back({Op::Curve, {x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                               y + 2.0 / 3 * (cy - y), x, y}});
  pen_ = {x, y};
  changed();
}
void Graphics::drawRect(double x, double y, double w, double h) {
  current().ops.push_back({Op::Rect, {x, y, w, h}});
  changed();
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double r) {
  current().ops.push_back({Op::RoundRect, {x, y, w, h, r}});
  changed();
}
void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
void Graphics::drawEllipse(double x, double y, double w, double h) {
  current().ops.push_back({Op::Ellipse, {x, y, w, h}});
  changed();
}

void Graphics::replay(cairo_t* cr, const Path& p) const {
  cairo_new_path(cr);
  for (const auto& op : p.ops) {
    const double* v = op.v;
    switch (op.kind) {
      case Op::Move: cairo_move_to(cr, v[0], v[1]); break;
      case Op::Line: cairo_line_to(cr, v[0], v[1]); break;
      case Op::Curve: cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]); break;
      case Op::Close: cairo_close_path(cr); break;
      case Op::Rect: cairo_rectangle(cr, v[0], v[1], v[2], v[3]); break;
      case Op::RoundRect: {
        double x = v[0], y = v[1], w = v[2], h = v[3];
        // The stored value is halved, then limited to half of the shorter side: in a 100 by 40
        // box, 20 gives a radius of 10 and 60 gives 20.
        double r = std::min({v[4] / 2, w / 2, h / 2});
        // Starts a fresh subpath; otherwise Cairo would join the previous point to the arc with a
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        break;
      }
      case Op::Ellipse: {
        // Scaling by zero would put the Cairo context into an error state and stop all later
        // drawing on it.
        if (v[2] <= 0 || v[3] <= 0) break;
        cairo_save(cr);
        cairo_translate(cr, v[0] + v[2] / 2, v[1] + v[3] / 2);
        cairo_scale(cr, v[2] / 2, v[3] / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before the stroke keeps the unit circle's scale from stretching the line
        // width.
        cairo_restore(cr);
        break;
      }
    }
  }
}

Rect Graphics::bounds() const {
  Rect r;
  for (const auto& p : paths_) {
    double pad = p.lineWidth > 0 ? p.lineWidth / 2 : 0;
    for (const auto& op : p.ops) {
      const double* v = op.v;
      Rect b;
      switch (op.kind) {
        case Op::Move:
        case Op::Line: b = {v[0], v[1], 1e-9, 1e-9}; break;
        // The box of the end and control points encloses the curve, though it can be larger than
        // what is drawn.
        case Op::Curve: b = Rect{v[0], v[1], 1e-9, 1e-9}.united({v[2], v[3], 1e-9, 1e-9}).united({v[4], v[5], 1e-9, 1e-9}); break;
        case Op::Close: continue;
        default: b = {v[0], v[1], v[2], v[3]}; break;
      }
      r = r.united(b.inflated(pad));
    }
  }
  return r;
}

void Graphics::draw(cairo_t* cr, double alpha, const ColorTransform& ct) const {
  for (const auto& p : paths_) {
    replay(cr, p);
    if (p.fill) {
      Color c = applyColorTransform(*p.fill, ct);
      cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      // cairo_fill() consumes the path, so it is preserved when the stroke still needs it.
      if (p.lineWidth > 0) cairo_fill_preserve(cr);
      else cairo_fill(cr);
    }
    if (p.lineWidth > 0) {
      Color c = applyColorTransform(p.line, ct);
      cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
      cairo_set_line_width(cr, p.lineWidth);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    // A path with neither fill nor line is still pending here and must not leak to the caller.
    cairo_new_path(cr);
  }
}

bool Graphics::hit(Point pt) const {
  // Cairo's fill and stroke tests ignore the surface size, so one pixel, created once and kept,
  // serves any point.
  static cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  bool in = false;
  for (const auto& p : paths_) {
    replay(cr, p);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (p.fill && cairo_in_fill(cr, pt.x, pt.y)) in = true;
    if (!in && p.lineWidth > 0) {
      cairo_set_line_width(cr, p.lineWidth);
      in = cairo_in_stroke(cr, pt.x, pt.y);
    }
    if (in) break;
  }
  cairo_destroy(cr);
  return in;
}

Shape::Shape() {
  // The callback captures this node's address, so the graphics must not be handed to another node
  // along with it.
  graphics_.onChange = [this] { invalidate(); };
}
void Shape::drawContent(const DrawContext& dc) const { graphics_.draw(dc.cr, dc.alpha, dc.color); }

Sprite::Sprite() {
  graphics_.onChange = [this] { invalidate(); };
}
void Sprite::drawContent(const DrawContext& dc) const { graphics_.draw(dc.cr, dc.alpha, dc.color); }

}  // namespace fry
