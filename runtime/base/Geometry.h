/*
 * Holds the value types for placing and colouring things: points, rectangles, affine transforms
 * and colours. A node's Matrix comes from compose, is chained to its parent's with operator*, and
 * carries points and rectangles across with apply and mapRect; inverted goes back. ColorTransform
 * chains in the same parent-first order through concat. All are plain values without shared state,
 * and the operations return new ones.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace fry {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A width or height of 0 or less makes it empty, wherever it lies. Empty rectangles contain
// nothing and meet nothing.
struct Rect {
  double x = 0, y = 0, w = 0, h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  // The right and bottom edges are outside, so of two boxes spanning 0..10 and 10..20, x = 10
  // belongs only to the second.
  bool contains(Point p) const { return !empty() && p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool intersects(const Rect& o) const {
    // Strict comparisons: boxes that only share an edge don't intersect.
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  Rect united(const Rect& o) const {
    // An empty side is skipped, so a union can start from a default Rect without dragging the
    // origin into the result.
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rect intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // No overlap, or only a shared edge, gives the default Rect rather than one with a negative
    // size.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  // A negative d shrinks it: a width of 10 with d = -6 becomes -2, which counts as empty.
  Rect inflated(double d) const { return empty() ? *this : Rect{x - d, y - d, w + 2 * d, h + 2 * d}; }
  // Smallest rectangle of whole pixels that covers this one.
  Rect roundedOut() const {
    if (empty()) return {};
    double l = std::floor(x), t = std::floor(y);
    // The size comes from the rounded edges, not from rounding w: x = 0.5, w = 2 covers 0..3, so 3
    // pixels and not 2.
    return {l, t, std::ceil(right()) - l, std::ceil(bottom()) - t};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty (the classic display-list layout).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Local transform of a node: scale, then rotate (degrees), then translate.
  static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
    double r = rotationDeg * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Scale sits in the columns, so it acts along the node's own axes before the turn: sx = 2 at
    // 90 degrees sends (1, 0) to about (0, 2).
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  // this applied after `inner`: result(p) = this(inner(p)).
  Matrix operator*(const Matrix& inner) const {
    // The order matters: translation(10, 0) * scaling(2, 2) sends x = 1 to 12, while the reverse
    // order sends it to 22.
    return {a * inner.a + c * inner.b,   b * inner.a + d * inner.b,  a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,   a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  Matrix inverted() const {
    double det = determinant();
    // A collapsed transform (a scale of 0) has no inverse: every point maps to NaN, which no box contains,
    // so a node shrunk to nothing can't be hit.
    if (det == 0) {
      double nan = std::nan("");
      return {nan, nan, nan, nan, nan, nan};
    }
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone through the inverted linear part: for scale 2 and tx = 10, ia is 0.5
    // and the new tx is -5, so 12 goes back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // An exact test: the tiny sine that compose gets for 180 degrees already makes this false.
  bool axisAligned() const { return b == 0 && c == 0; }
  // Gives the upright box around the four mapped corners, which is larger than the shape once it
  // is turned: a 10 x 10 square at 45 degrees gives a box about 14.1 wide.
  Rect mapRect(const Rect& r) const {
    if (r.empty()) return {};
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Colour multipliers and offsets (offsets in 0..255 units), applied per channel.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  // Doesn't look at alphaMultiplier, so the identity passes as well.
  bool onlyAlpha() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
           greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  // parent * child, as nested transforms concatenate.
  ColorTransform concat(const ColorTransform& child) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * child.redMultiplier;
    r.greenMultiplier = greenMultiplier * child.greenMultiplier;
    r.blueMultiplier = blueMultiplier * child.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * child.alphaMultiplier;
    // The child acts first, so its offset is scaled by the parent: a parent of 0.5 and +10 over a
    // child offset of 100 gives 10 + 50 = 60.
    r.redOffset = redOffset + redMultiplier * child.redOffset;
    r.greenOffset = greenOffset + greenMultiplier * child.greenOffset;
    r.blueOffset = blueOffset + blueMultiplier * child.blueOffset;
    r.alphaOffset = alphaOffset + alphaMultiplier * child.alphaOffset;
    return r;
  }
  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

struct Color {
  double r = 0, g = 0, b = 0, a = 1;  // 0..1
  static Color fromHex(unsigned rgb, double alpha = 1) {
    // Bits above the lowest 24 are masked off; 0xFF8000 gives 1, about 0.502 and 0.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

// Parses "#RRGGBB", "RRGGBB" or "0xRRGGBB"; false on anything else.
bool parseHexColor(const char* text, unsigned& rgb);

}  // namespace fry
