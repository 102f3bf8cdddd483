#include "runtime/display/Stage.h"

namespace fry {

Stage::Stage(double width, double height) : width_(width), height_(height), pointer_(*this) {
  stage_ = this;
}

void Stage::addDirty(const Rect& r) {
  Rect c = r.inflated(1).roundedOut().intersected({0, 0, width_, height_});
  if (c.empty()) return;
  changed_ = true;
  // Merge with an overlapping rectangle; past a handful, fold everything into one box.
  for (auto& d : dirty_) {
    if (d.intersects(c.inflated(8))) {
      d = d.united(c);
      return;
    }
  }
  dirty_.push_back(c);
  if (dirty_.size() > 24) {
    Rect all;
    for (auto& d : dirty_) all = all.united(d);
    dirty_ = {all};
  }
}

void Stage::discardDrawn(Node& n) { addDirty(n.renderState().subtree); }

std::vector<Rect> Stage::takeDirty() {
  std::vector<Rect> out;
  out.swap(dirty_);
  // Merging may have made overlaps again; one more pass keeps the redraw from painting twice.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < out.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < out.size() && !merged; ++j)
        if (out[i].intersects(out[j])) {
          out[i] = out[i].united(out[j]);
          out.erase(out.begin() + static_cast<long>(j));
          merged = true;
        }
  }
  return out;
}

}  // namespace fry
