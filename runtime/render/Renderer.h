#pragma once
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Geometry.h"

namespace fry {

class Node;
class Stage;

// One render pass over the tree into a Cairo image surface of the stage's size. Only what changed since
// the last pass is painted; a pass with nothing changed does no work.
class Renderer {
 public:
  Renderer(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Returns the regions painted (empty when nothing changed).
  const std::vector<Rect>& render(Stage& stage);
  const std::vector<Rect>& lastDirty() const { return dirty_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels painted by the last pass (for benchmarks and tests).
  double paintedArea() const;
  bool writePng(const std::string& path) const;
  // Draws `n` and its subtree alone, as the last pass placed them, into `cr`, with the stage's point
  // (area.x, area.y) at the context's origin. Render first so the placement is current.
  static void drawSubtree(Node& n, cairo_t* cr, const Rect& area);

 private:
  void update(Node& n, const Node* parent, bool forced, Stage& stage);
  std::vector<std::weak_ptr<Node>> turned_;
  int width_, height_;
  cairo_surface_t* surface_;
  std::vector<Rect> dirty_;
};

}  // namespace fry
