/*
 * Moves a clip along its frames and keeps its children matching the library's keyframes. The goto
 * calls and advanceTimeline() go through enterFrame(), which sets the frame, places the items,
 * calls onFrame() and last runs the scripts. placed_ remembers which node stands for which item,
 * so an item that carries on keeps its node. buildFrom() places frame 1 without running this
 * clip's own scripts; start() runs them afterwards. epoch_ lets a running pass of scripts notice
 * that one of them moved the clip.
 */
#include "runtime/display/Clip.h"

#include <algorithm>
#include <set>

#include "runtime/base/AssetError.h"
#include "runtime/display/SymbolFactory.h"
#include "runtime/base/AssetError.h"

namespace fry {
namespace {

// Rotation is mixed as a plain number: halfway from 170 to -170 is 0. Visibility is not blended;
// it holds from `a` until the next keyframe.
void applyItem(Node& n, const ItemDef& a, const ItemDef* b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  if (b && t > 0) {
    n.setPosition(mix(a.x, b->x), mix(a.y, b->y));
    n.setScaleX(mix(a.scaleX, b->scaleX));
    n.setScaleY(mix(a.scaleY, b->scaleY));
    n.setRotation(mix(a.rotation, b->rotation));
    n.setAlpha(mix(a.alpha, b->alpha));
  } else {
    n.setPosition(a.x, a.y);
    n.setScaleX(a.scaleX);
    n.setScaleY(a.scaleY);
    n.setRotation(a.rotation);
    n.setAlpha(a.alpha);
  }
  n.setVisible(a.visible);
}

// A named item is found by name wherever it stands in the next keyframe; an unnamed one pairs with
// whatever has its index there. Without a partner the item holds still during the tween.
const ItemDef* matching(const KeyframeDef* next, const ItemDef& item, std::size_t index) {
  if (!next) return nullptr;
  if (item.name.empty()) return index < next->items.size() ? &next->items[index] : nullptr;
  for (const auto& it : next->items)
    if (it.name == item.name) return &it;
  return nullptr;
}

}  // namespace

Clip::Clip() = default;
Clip::~Clip() = default;

const std::string& Clip::symbolName() const {
  static const std::string none;
  return symbol_ ? symbol_->name : none;
}

std::string Clip::currentLabel() const {
  if (!symbol_) return "";
  std::string best;
  int bestFrame = 0;
  for (const auto& [label, f] : symbol_->labels)
    if (f <= frame_ && f > bestFrame) best = label, bestFrame = f;
  return best;
}

std::string Clip::currentFrameLabel() const {
  if (!symbol_) return "";
  for (const auto& [label, f] : symbol_->labels)
    if (f == frame_) return label;
  return "";
}

bool Clip::hasLabel(const std::string& label) const { return symbol_ && symbol_->labels.count(label); }

int Clip::frameOfLabel(const std::string& label) const {
  if (symbol_) {
    auto it = symbol_->labels.find(label);
    if (it != symbol_->labels.end()) return it->second;
  }
  throw AssetError("unknown frame label \"" + label + "\" in " + (symbol_ ? symbol_->name : "clip"));
}

void Clip::gotoAndStop(int frame) {
  // Set before the frame is entered, so a script there can call play() and have the last word. A
  // jump to the current frame runs nothing again.
  playing_ = false;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame != frame_) enterFrame(frame, true);
}

void Clip::gotoAndPlay(int frame) {
  playing_ = true;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame != frame_) enterFrame(frame, true);
}

void Clip::nextFrame() {
  if (frame_ < totalFrames()) gotoAndStop(frame_ + 1);
  else playing_ = false;
}

void Clip::prevFrame() {
  if (frame_ > 1) gotoAndStop(frame_ - 1);
  else playing_ = false;
}

void Clip::addFrameScript(int frame, std::function<void()> fn) { scripts_.emplace(frame, std::move(fn)); }

void Clip::advanceTimeline() {
  if (!playing_ || totalFrames() <= 1) return;
  enterFrame(frame_ >= totalFrames() ? 1 : frame_ + 1, true);
}

void Clip::buildFrom(const SymbolDef& def, SymbolFactory& factory) {
  // Both are kept as bare pointers, so the definition and the factory must outlive the clip's use
  // of them.
  factory_ = &factory;
  symbol_ = &def;
  frame_ = 1;
  applyFrame(1);
}

void Clip::start() {
  if (frame_ == 1) runScripts(1);
}

void Clip::enterFrame(int frame, bool run) {
  frame_ = frame;
  ++epoch_;
  applyFrame(frame);
  onFrame(frame);
  if (run) runScripts(frame);
}

void Clip::applyFrame(int frame) {
  if (!symbol_) return;
  std::set<std::pair<std::size_t, std::string>> wanted;
  std::vector<std::pair<std::shared_ptr<Clip>, const ItemDef*>> fresh;
  Node* previous = nullptr;
  for (std::size_t li = 0; li < symbol_->layers.size(); ++li) {
    const LayerDef& layer = symbol_->layers[li];
    const KeyframeDef* k = layer.at(frame);
    if (!k) continue;
    const KeyframeDef* next = k->tween ? layer.after(k) : nullptr;
    double t = 0;
    // Keyframes at 1 and 11 on frame 5 give 4 / 10 = 0.4, which the tween then eases.
    if (next && next->frame > k->frame) t = k->tween(double(frame - k->frame) / double(next->frame - k->frame));
    for (std::size_t idx = 0; idx < k->items.size(); ++idx) {
      const ItemDef& item = k->items[idx];
      std::string id = item.name;
      if (id.empty()) id.append("#").append(std::to_string(idx));  // unnamed items keep their place
      auto key = std::make_pair(li, id);
      wanted.insert(key);
      auto it = placed_.find(key);
      Node* node = nullptr;
      if (it == placed_.end() || it->second.source != item.source()) {
        if (it != placed_.end()) {
          if (it->second.node->parent() == this) removeChild(it->second.node.get());
          placed_.erase(it);
        }
        if (!factory_) throw AssetError("clip \"" + name() + "\" has no library to build its items");
        NodePtr made = factory_->createItem(item);
        made->setName(item.name);
        made->setMouseEnabled(item.mouseEnabled);
        made->setEvenOutline(item.evenOutline);
        applyItem(*made, item, matching(next, item, idx), t);
        // A new node goes right after the item placed before it, across layers too. If code has
        // moved that one to another parent, the new node goes to index 0.
        int at = previous && previous->parent() == this ? getChildIndex(previous) + 1 : 0;
        addChildAt(made, at);
        node = made.get();
        placed_[key] = {made, k, item.source()};
        if (auto c = std::dynamic_pointer_cast<Clip>(made)) fresh.emplace_back(c, &item);
      } else {
        node = it->second.node.get();
        // Inside one static keyframe the timeline leaves the instance to the code.
        if (it->second.key != k || k->tween) applyItem(*node, item, matching(next, item, idx), t);
        it->second.key = k;
      }
      previous = node;
    }
  }
  // Items this frame no longer has leave. A node that code gave to another parent stays there and
  // is only forgotten here.
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (wanted.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second.node->parent() == this) removeChild(it->second.node.get());
    it = placed_.erase(it);
  }
  // Started only once the whole frame stands, so their scripts find the other items. The goto
  // comes after start(), so frame 1's scripts run even for a child that begins elsewhere.
  for (auto& [c, item] : fresh) {
    c->start();
    if (item->startFrame != 1) {
      if (item->playing) c->gotoAndPlay(item->startFrame);
      else c->gotoAndStop(item->startFrame);
    } else if (!item->playing) {
      c->stop();
    }
  }
}

void Clip::runScripts(int frame) {
  // A script may drop the last other reference to this clip, while the pass still needs its
  // members.
  auto keep = weak_from_this().lock();
  std::uint64_t epoch = epoch_;
  if (symbol_) {
    auto it = symbol_->actions.find(frame);
    if (it != symbol_->actions.end()) {
      for (const auto& a : it->second) {
        using K = ActionDef::Kind;
        switch (a.kind) {
          case K::Stop: stop(); break;
          case K::Play: play(); break;
          case K::Hide: setVisible(false); break;
          case K::Show: setVisible(true); break;
          case K::GotoAndPlay: a.text.empty() ? gotoAndPlay(a.frame) : gotoAndPlay(a.text); break;
          case K::GotoAndStop: a.text.empty() ? gotoAndStop(a.frame) : gotoAndStop(a.text); break;
          case K::Event: {
            Event e(a.text, a.bubbles);
            dispatch(e);
            break;
          }
          case K::PlayChild:
            if (auto* c = child<Clip>(a.text)) c->play();
            break;
          case K::StopChild:
            if (auto* c = child<Clip>(a.text)) c->stop();
            break;
          case K::Sound:
            if (factory_) factory_->playSound(a.text);
            break;
        }
        // The jump already ran the new frame's scripts inside this call, so the rest must not
        // follow. Comparing frame numbers would miss a jump from 3 to 5 whose script returns to 3.
        if (epoch != epoch_) return;
      }
    }
  }
  auto range = scripts_.equal_range(frame);
  // Copied first: a script may add another for this frame, which then waits for the next arrival.
  std::vector<std::function<void()>> fns;
  for (auto it = range.first; it != range.second; ++it) fns.push_back(it->second);
  for (auto& fn : fns) {
    fn();
    if (epoch != epoch_) return;
  }
}

}  // namespace fry
