/*
 * Declares a recorder of vector drawing and two nodes that show it. The nodes pass bounds,
 * painting and hit tests to their Graphics, and their constructors hook its onChange so that new
 * drawing invalidates the node. They differ in input: Shape declares itself non-interactive, so a
 * hit on it goes to its parent, while Sprite does not override that.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/display/Node.h"

namespace fry {

// Vector drawing: fills, lines, rectangles, circles, ellipses and paths, redrawn by Cairo.
class Graphics {
 public:
  void clear();
  void beginFill(unsigned rgb, double alpha = 1);
  void endFill();
  void lineStyle(double width, unsigned rgb = 0, double alpha = 1);  // width <= 0: no line
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);  // quadratic
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double radius);
  void drawCircle(double cx, double cy, double r);
  void drawEllipse(double x, double y, double w, double h);  // box, as in the classic API

  bool empty() const { return paths_.empty(); }
  Rect bounds() const;
  void draw(cairo_t* cr, double alpha, const ColorTransform& ct) const;
  bool hit(Point p) const;

  // May be empty. It runs synchronously inside the drawing call, once per recorded operation and
  // on clear().
  std::function<void()> onChange;

 private:
  struct Op {
    enum Kind { Move, Line, Curve, Close, Rect, RoundRect, Ellipse } kind;
    // How many values count depends on the kind: two for Move and Line, four for Rect and Ellipse,
    // five for RoundRect, six for Curve.
    double v[6];
  };
  // Holds its own copy of the style, so later style calls cannot recolour it.
  struct Path {
    std::optional<Color> fill;
    double lineWidth = 0;
    Color line;
    std::vector<Op> ops;
  };
  Path& current();
  void replay(cairo_t* cr, const Path& p) const;
  void changed() {
    if (onChange) onChange();
  }
  std::vector<Path> paths_;
  std::optional<Color> fill_;
  double lineWidth_ = 0;
  Color line_;
  // True while new operations may join the last entry of paths_; it must be false whenever that
  // list is empty.
  bool open_ = false;
  // Where the last move, line or curve ended; rectangles and ellipses leave it as it was.
  Point pen_;
};

class Shape : public Node {
 public:
  Shape();
  Graphics& graphics() { return graphics_; }
  Rect contentBounds() const override { return graphics_.bounds(); }
  void drawContent(const DrawContext& dc) const override;
  bool hitContent(Point p) const override { return graphics_.hit(p); }
  bool interactive() const override { return false; }

 private:
  Graphics graphics_;
};

// A container that also draws (the classic sprite): interactive, with its own graphics under its children.
class Sprite : public Node {
 public:
  Sprite();
  Graphics& graphics() { return graphics_; }
  Rect contentBounds() const override { return graphics_.bounds(); }
  void drawContent(const DrawContext& dc) const override;
  bool hitContent(Point p) const override { return graphics_.hit(p); }

 private:
  Graphics graphics_;
};

Color applyColorTransform(Color c, const ColorTransform& ct);

}  // namespace fry
