#include "game/promo/ParentsGate.h"

#include <algorithm>

#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace frybloom {
namespace {

constexpr std::uint32_t kCream = 0xFFF8EA, kBrown = 0x5B3A29, kButton = 0xF7D9A8;

std::weak_ptr<ParentsGate>& currentSlot() {
  static std::weak_ptr<ParentsGate> g;
  return g;
}

std::shared_ptr<fry::TextField> label(const std::string& text, double w, double h, double size) {
  auto tf = fry::make<fry::TextField>();
  tf->setSize(w, h);
  fry::text::TextFormat f;
  f.size = size;
  f.color = kBrown;
  f.bold = true;
  f.align = fry::text::Align::Center;
  tf->setDefaultTextFormat(f);
  tf->setText(text);
  tf->setMouseEnabled(false);
  return tf;
}

std::shared_ptr<fry::Sprite> roundButton(const std::string& name, const std::string& text, double w, double h) {
  auto b = fry::make<fry::Sprite>();
  b->setName(name);
  b->setButtonMode(true);
  b->setMouseChildren(false);
  b->graphics().lineStyle(4, kBrown);
  b->graphics().beginFill(kButton);
  b->graphics().drawRoundRect(0, 0, w, h, 28);
  b->graphics().endFill();
  auto t = label(text, w, h - 20, 40);
  t->setY(12);
  b->addChild(t);
  return b;
}

}  // namespace

std::shared_ptr<ParentsGate> ParentsGate::ask(fry::Stage& stage, Open open, unsigned seed) {
  if (auto old = currentSlot().lock()) old->close();
  auto g = fry::make<ParentsGate>();
  g->open_ = std::move(open);
  // Sums a grown-up does at a glance and a small child cannot read.
  g->a_ = 3 + static_cast<int>(seed % 6);
  g->b_ = 4 + static_cast<int>((seed / 7) % 5);
  int right = g->a_ + g->b_;
  int wrongs[2] = {right + 1 + static_cast<int>(seed % 3), right - 1 - static_cast<int>((seed / 3) % 2)};
  int place = static_cast<int>(seed % 3);
  for (int i = 0, w = 0; i < 3; ++i) g->answers_[i] = i == place ? right : wrongs[w++];
  g->build();
  stage.addChild(g);
  currentSlot() = g;
  return g;
}

ParentsGate* ParentsGate::current() { return currentSlot().lock().get(); }

void ParentsGate::build() {
  setName("parentsGate");
  // The veil takes every touch meant for the game below.
  graphics().beginFill(0x000000, 0.45);
  graphics().drawRect(0, 0, 1280, 768);
  graphics().endFill();
  listen(*this, fry::ev::CLICK, [](fry::Event& e) { e.stopPropagation(); });
  auto panel = fry::make<fry::Sprite>();
  panel->setName("panel");
  panel->setPosition(290, 150);
  panel->graphics().lineStyle(5, kBrown);
  panel->graphics().beginFill(kCream);
  panel->graphics().drawRoundRect(0, 0, 700, 468, 40);
  panel->graphics().endFill();
  addChild(panel);
  auto title = label("For parents", 600, 50, 36);
  title->setPosition(50, 34);
  panel->addChild(title);
  auto ask = label("To open this page, tap the answer:", 620, 40, 26);
  ask->setPosition(40, 96);
  panel->addChild(ask);
  auto sum = label(std::to_string(a_) + " + " + std::to_string(b_) + " = ?", 600, 80, 64);
  sum->setName("sum");
  sum->setPosition(50, 156);
  panel->addChild(sum);
  for (int i = 0; i < 3; ++i) {
    auto b = roundButton("answer" + std::to_string(i), std::to_string(answers_[i]), 170, 96);
    b->setPosition(55 + i * 205, 300);
    b->on(fry::ev::CLICK, [this, i](fry::Event& e) {
      e.stopPropagation();
      choose(i);
    }, weak());
    panel->addChild(b);
  }
  auto x = roundButton("btnGateClose", "x", 72, 72);
  x->setPosition(610, 18);
  x->on(fry::ev::CLICK, [this](fry::Event& e) {
    e.stopPropagation();
    close();
  }, weak());
  panel->addChild(x);
}

fry::Node* ParentsGate::answerButton(int i) const { return findPath("panel.answer" + std::to_string(i)); }
fry::Node* ParentsGate::closeButton() const { return findPath("panel.btnGateClose"); }

void ParentsGate::choose(int i) {
  bool right = answers_[i] == a_ + b_;
  Open open = right ? std::move(open_) : nullptr;
  close();
  if (open) open();
  else fry::debugLog("[ParentsGate] wrong answer: nothing opened");
}

void ParentsGate::close() {
  auto keep = self();
  open_ = nullptr;
  if (parent()) removeFromParent();
}

}  // namespace frybloom
