#pragma once
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/Geometry.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/clock/Scheduler.h"

namespace fry {

class Stage;
class Node;
using NodePtr = std::shared_ptr<Node>;

// Everything a node needs to draw itself: the Cairo context with the node's world matrix already set.
struct DrawContext {
  cairo_t* cr;
  Matrix world;
  double alpha;           // concatenated opacity
  ColorTransform color;   // concatenated colour transform (alpha multiplier folded into `alpha`)
  bool fast = false;      // the node turns quickly: nearest-pixel sampling now, smooth once it rests
};

struct GlowFilter {
  unsigned color = 0xFFFFFF;
  double alpha = 1;
  double blurX = 6, blurY = 6;
  double strength = 2;
  bool inner = false;
  friend bool operator==(const GlowFilter&, const GlowFilter&) = default;
};
struct BlurFilter {
  double blurX = 4, blurY = 4;
  friend bool operator==(const BlurFilter&, const BlurFilter&) = default;
};
struct Filter {
  enum class Kind { Glow, Blur } kind = Kind::Glow;
  GlowFilter glow;
  BlurFilter blur;
  static Filter makeGlow(GlowFilter g) { return {Kind::Glow, g, {}}; }
  static Filter makeBlur(BlurFilter b) { return {Kind::Blur, {}, b}; }
  friend bool operator==(const Filter&, const Filter&) = default;
};

// A display node: transform, opacity, visibility, children, input switches, events with capture and
// bubble phases. Always create nodes with make<T>() so they can own their callbacks.
class Node : public EventDispatcher, public std::enable_shared_from_this<Node> {
 public:
  Node();
  ~Node() override;

  // --- transform and appearance
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) { setScaleX(v), setScaleY(v); }
  void setRotation(double degrees);  // kept in (-180, 180]
  void setAlpha(double v);
  void setVisible(bool v);
  // Size of the bounds in the parent's space; setting it changes the scale.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // The pictures below keep the outline width their art gives at this node's scale 1, whatever its
  // scale: a small bowl placed at half size has the line of the full-size one beside it.
  bool evenOutline() const { return evenOutline_; }
  void setEvenOutline(bool v);
  // The product of the scales of this node and its ancestors that keep even outlines.
  double outlineScale() const;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  const ColorTransform& colorTransform() const { return color_; }
  void setColorTransform(const ColorTransform& ct);
  const std::vector<Filter>& filters() const { return filters_; }
  void setFilters(std::vector<Filter> f);

  Matrix localMatrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
  Matrix concatenatedMatrix() const;

  // --- tree
  Node* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  // Topmost ancestor below the stage (or the topmost ancestor when off stage).
  Node* root();
  int numChildren() const { return static_cast<int>(children_.size()); }
  Node* addChild(NodePtr child);
  Node* addChildAt(NodePtr child, int index);
  NodePtr removeChild(Node* child);
  NodePtr removeChildAt(int index);
  void removeChildren();
  void removeFromParent();
  Node* getChildAt(int index) const;
  Node* getChildByName(const std::string& name) const;
  int getChildIndex(const Node* child) const;
  void setChildIndex(Node* child, int index);
  bool contains(const Node* n) const;
  const std::vector<NodePtr>& children() const { return children_; }
  NodePtr self() { return shared_from_this(); }
  std::weak_ptr<Node> weak() { return weak_from_this(); }

  // Typed child lookup by name (nullptr when missing or of another type).
  template <class T>
  T* child(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
  // Dotted path of child names: "panel.ok_btn".
  Node* findPath(const std::string& path) const;

  // --- coordinates, bounds, hit tests
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // Bounds of this node and its visible children in the space of `space` (nullptr: the stage).
  Rect getBounds(const Node* space) const;
  bool hitTestObject(const Node* other) const;
  // Point in stage coordinates; with shapeFlag against what is drawn, otherwise against the box.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

  // --- input switches
  bool mouseEnabled() const { return mouseEnabled_; }
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }

  // Dragging locked to the pointer (see PointerRouter).
  void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();

  // --- callbacks that die with this node (for ones to stop earlier, keep the Handle of the plain forms)
  // Runs `fn` at once when on the stage, otherwise once when the node first arrives there.
  void whenOnStage(std::function<void()> fn);
  void listen(EventDispatcher& target, const std::string& type, Listener fn, ListenOptions options = {});
  // On the clock of the stage the node is on; asked for off the stage, a timer starts when the node
  // gets onto one.
  void setTimeout(double ms, std::function<void()> fn);
  void setInterval(double ms, std::function<void()> fn);

  // --- events: capture from the stage down, target, bubble up; the path is fixed at the start.
  bool dispatch(Event& event) override;
  using EventDispatcher::dispatch;

  // --- content: overridden by shapes, pictures, bitmaps, text fields
  virtual Rect contentBounds() const { return {}; }
  virtual void drawContent(const DrawContext&) const {}
  virtual bool hitContent(Point) const { return false; }
  // Leaves such as shapes and pictures are part of their parent's hit area and never a pointer target.
  virtual bool interactive() const { return true; }
  // Pixels drawn past the content bounds (filters) in device units.
  double filterPadding() const;

  // Marks this node for redraw (content or appearance changed).
  void invalidate();

  // Called once per frame by the runtime on the clip timelines (overridden by Clip).
  virtual void advanceTimeline() {}

  // Render-pass bookkeeping (owned by Renderer).
  struct RenderState {
    Matrix world;
    double alpha = 1;
    ColorTransform color;
    bool shown = false;
    Rect drawn;          // device bounds of own content as last drawn
    Rect subtree;        // device bounds of the subtree as last drawn (for culling)
    std::uint64_t version = 0;  // bumps when anything in the subtree changes (filter caches)
    double angle = 0;           // world rotation when last drawn
    bool turning = false;       // the angle changed quickly on the last pass
    std::shared_ptr<void> filterCache;
  };
  RenderState& renderState() { return render_; }
  const RenderState& renderState() const { return render_; }
  bool selfDirty() const { return selfDirty_; }
  bool subtreeDirty() const { return subtreeDirty_; }
  void clearDirty() { selfDirty_ = subtreeDirty_ = false; }

 protected:
  virtual void onStageChanged(Stage* /*old*/) {}
  void setStageRecursive(Stage* s);

 private:
  void startTimer(double ms, bool repeat, std::function<void()> fn);
  friend class Stage;
  void markSubtreeDirty();
  Rect boundsIn(const Matrix& toSpace) const;

  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool evenOutline_ = false;
  std::string name_;
  ColorTransform color_;
  std::vector<Filter> filters_;
  Node* parent_ = nullptr;
  Stage* stage_ = nullptr;
  std::vector<NodePtr> children_;
  bool mouseEnabled_ = true, mouseChildren_ = true, buttonMode_ = false;
  bool selfDirty_ = true, subtreeDirty_ = true;
  RenderState render_;
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace fry
