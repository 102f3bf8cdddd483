/*
 * Puts a check over the whole stage and reports one yes or no through the callback given to ask.
 * ask works out the numbers from the seed, builds the panel for the chosen kind, adds it to the
 * stage and notes it in a weak slot, so that the next ask can close it first. Answer buttons go
 * through choose, a hold through holdFrame, and the close button or back key through close. They
 * all finish in end, which takes the gate down before it hands out the result.
 */
#include "game/promo/ParentsGate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/localization/LocGATE.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"
#include "runtime/clock/Scheduler.h"

namespace frybloom {
namespace {

// The consent forms' look: cream panel in a brown line with a light inner frame, butter-yellow buttons.
constexpr std::uint32_t kCream = 0xFFF1D6, kFrame = 0xF7D9A8, kBrown = 0x5B3A29, kButton = 0xFFD66B,
                        kButtonShade = 0xF3BE55, kTrack = 0xEADBC4, kFill = 0x7ED957;
// Centred on the 1280 by 768 veil: 290 + 700 + 290 across and 150 + 468 + 150 down.
constexpr double kPanelX = 290, kPanelY = 150, kPanelW = 700, kPanelH = 468;
constexpr double kHoldR = 92, kHoldCX = kPanelW / 2, kHoldCY = 300;

// The slot is weak, so it does not keep a finished gate alive, and lock gives null once the gate
// is gone.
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

// A pill with a shaded lower half and a soft highlight, like the forms' buttons.
std::shared_ptr<fry::Sprite> pillButton(const std::string& name, const std::string& text, double w, double h) {
  auto b = fry::make<fry::Sprite>();
  b->setName(name);
  b->setButtonMode(true);
  b->setMouseChildren(false);
  auto& g = b->graphics();
  g.lineStyle(5, kBrown);
  g.beginFill(kButtonShade);
  g.drawRoundRect(0, 0, w, h, h / 2);
  g.endFill();
  g.lineStyle(0);
  g.beginFill(kButton);
  g.drawRoundRect(4, 4, w - 8, h * 0.62, h * 0.31);
  g.endFill();
  g.beginFill(0xFFFFFF, 0.45);
  g.drawRoundRect(h * 0.4, 10, w - h * 0.8, 7, 3.5);
  g.endFill();
  auto t = label(text, w, h - 20, 40);
  // For h = 96 the field starts at 20 and is 76 high, so it ends on the button's lower edge.
  t->setY(h / 2 - 28);
  b->addChild(t);
  return b;
}

// A round button with a drawn cross.
std::shared_ptr<fry::Sprite> crossButton(double r) {
  auto b = fry::make<fry::Sprite>();
  b->setName("btnGateClose");
  b->setButtonMode(true);
  b->setMouseChildren(false);
  auto& g = b->graphics();
  g.lineStyle(5, kBrown);
  g.beginFill(kFrame);
  g.drawCircle(r, r, r);
  g.endFill();
  double a = r * 0.36;
  g.lineStyle(7, kBrown);
  g.moveTo(r - a, r - a);
  g.lineTo(r + a, r + a);
  g.moveTo(r + a, r - a);
  g.lineTo(r - a, r + a);
  return b;
}

// A text of the gate in the game's language, shrunk (and broken into at most `lines` lines) to fit its field.
void say(fry::TextField& field, std::string_view key, std::string_view english, int lines, double size) {
  LocGATE& loc = LocGATE::INS();
  loc.writeInArea(field, loc.text(key, english), lines, size);
}

// Gives 0 without a stage or scheduler. That still counts as a press time, since only a negative
// pressedAt_ means not held.
double gameNow(const fry::Node& n) {
  auto* st = n.stage();
  return st && st->scheduler() ? st->scheduler()->now() : 0;
}

}  // namespace

std::shared_ptr<ParentsGate> ParentsGate::ask(fry::Stage& stage, Kind kind, Answered answered, unsigned seed) {
  if (auto old = currentSlot().lock()) old->close();
  auto g = fry::make<ParentsGate>();
  g->kind_ = kind;
  g->answered_ = std::move(answered);
  // Sums a grown-up does at a glance and a small child cannot read.
  g->a_ = 3 + static_cast<int>(seed % 6);
  // a_ lies in 3 to 8 and b_ in 4 to 8. Seed 10 gives 3 + 4 = 7 and 4 + 1 = 5, a sum of 12.
  g->b_ = 4 + static_cast<int>((seed / 7) % 5);
  int right = g->a_ + g->b_;
  // One wrong answer is 1 to 3 above the sum and the other 1 or 2 below it, so the three numbers
  // always differ. Seed 10 gives 14 and 10.
  int wrongs[2] = {right + 1 + static_cast<int>(seed % 3), right - 1 - static_cast<int>((seed / 3) % 2)};
  int place = static_cast<int>(seed % 3);
  // w moves on only when a wrong answer is placed: seed 10 has place 1, so the buttons read 14,
  // 12, 10.
  for (int i = 0, w = 0; i < 3; ++i) g->answers_[i] = i == place ? right : wrongs[w++];
  g->build(stage);
  stage.addChild(g);
  currentSlot() = g;
  return g;
}

ParentsGate* ParentsGate::current() { return currentSlot().lock().get(); }

void ParentsGate::build(fry::Stage& stage) {
  setName("parentsGate");
  // The veil takes every touch meant for the game below.
  graphics().beginFill(0x000000, 0.45);
  graphics().drawRect(0, 0, 1280, 768);
  graphics().endFill();
  listen(*this, fry::ev::CLICK, [](fry::Event& e) { e.stopPropagation(); });
  auto panel = fry::make<fry::Sprite>();
  panel->setName("panel");
  panel->setPosition(kPanelX, kPanelY);
  panel->graphics().lineStyle(6, kBrown);
  panel->graphics().beginFill(kCream);
  panel->graphics().drawRoundRect(0, 0, kPanelW, kPanelH, 44);
  panel->graphics().endFill();
  panel->graphics().lineStyle(6, kFrame);
  panel->graphics().drawRoundRect(16, 16, kPanelW - 32, kPanelH - 32, 30);
  addChild(panel);
  LocGATE::INS().followGame();
  auto title = label("", 520, 50, 36);
  title->setName("title");
  title->setPosition(90, 34);
  say(*title, LocGATE::IDS_TR_FOR_PARENTS, "For parents", 1, 36);
  panel->addChild(title);
  if (kind_ == Kind::Hold) buildHold(*panel);
  else buildSum(*panel);
  auto x = crossButton(36);
  // High in the corner, so a long question below it passes clear of it.
  x->setPosition(kPanelW - 100, 24);
  x->on(fry::ev::CLICK, [this](fry::Event& e) {
    e.stopPropagation();
    close();
  }, weak());
  panel->addChild(x);
  // Back answers like the close button, before any screen below hears it.
  stage.on(fry::ev::KEY_DOWN, [this](fry::Event& e) {
    auto* k = e.as<fry::KeyEvent>();
    // This listener sits on the stage, not on the gate, so the parent check leaves the key to
    // others once end has taken the gate down.
    if (!parent() || !k || (k->keyCode != fry::key::BACK && k->keyCode != fry::key::ESCAPE)) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    close();
  }, weak(), {.priority = 200});
}

void ParentsGate::buildSum(fry::Sprite& panel) {
  // Room for two lines above the sum, below the close button.
  auto ask = label("", 620, 60, 26);
  ask->setName("ask");
  ask->setPosition(40, 98);
  say(*ask, LocGATE::IDS_TR_GATE_TAP_ANSWER, "To open this page, tap the answer:", 2, 26);
  panel.addChild(ask);
  auto sum = label(std::to_string(a_) + " + " + std::to_string(b_) + " = ?", 600, 80, 64);
  sum->setName("sum");
  sum->setPosition(50, 164);
  panel.addChild(sum);
  for (int i = 0; i < 3; ++i) {
    // answerButton finds the button by this name, so the two must change together.
    auto b = pillButton("answer" + std::to_string(i), std::to_string(answers_[i]), 170, 96);
    // The buttons start at 55, 260 and 465, with gaps of 35, and the last ends at 635 of the
    // panel's 700.
    b->setPosition(55 + i * 205, 310);
    b->on(fry::ev::CLICK, [this, i](fry::Event& e) {
      e.stopPropagation();
      choose(i);
    }, weak());
    panel.addChild(b);
  }
}

void ParentsGate::buildHold(fry::Sprite& panel) {
  auto ask = label("", 600, 84, 24);
  ask->setName("ask");
  ask->setPosition(50, 98);
  say(*ask, LocGATE::IDS_TR_GATE_HOLD_BUTTON, "To open this page, hold the button for 3 seconds:", 2, 24);
  panel.addChild(ask);
  auto b = fry::make<fry::Sprite>();
  b->setName("btnHold");
  b->setButtonMode(true);
  b->setMouseChildren(false);
  b->setPosition(kHoldCX, kHoldCY + 10);
  ring_ = fry::make<fry::Shape>();
  b->addChild(ring_);
  // Needs ring_ to exist already, and draws the empty track before the first press.
  drawRing(0);
  // The face stays above the ring that fills round it.
  auto face = fry::make<fry::Shape>();
  auto& g = face->graphics();
  g.lineStyle(5, kBrown);
  g.beginFill(kButtonShade);
  g.drawCircle(0, 0, kHoldR - 22);
  g.endFill();
  g.lineStyle(0);
  g.beginFill(kButton);
  g.drawCircle(0, -6, kHoldR - 30);
  g.endFill();
  g.beginFill(0xFFFFFF, 0.45);
  g.drawEllipse(-30, -58, 60, 12);
  g.endFill();
  b->addChild(face);
  auto hold = label("", 124, 64, 32);
  hold->setName("holdLabel");
  hold->setPosition(-62, -34);
  say(*hold, LocGATE::IDS_TR_GATE_HOLD, "HOLD", 2, 32);
  b->addChild(hold);
  b->on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) {
    e.stopPropagation();
    pressedAt_ = gameNow(*this);
  }, weak());
  b->on(fry::ev::ROLL_OUT, [this](fry::Event&) { letGo(); }, weak());
  // Heard on the whole gate, not just the button. A release after a roll-out changes nothing,
  // because letGo returns when no press is on.
  on(fry::ev::MOUSE_UP, [this](fry::Event&) { letGo(); }, weak());
  on(fry::ev::ENTER_FRAME, [this](fry::Event&) { holdFrame(); }, weak());
  panel.addChild(b);
}

void ParentsGate::holdFrame() {
  if (pressedAt_ < 0) return;
  // A press at 5000 seen at 6500 gives 1500 / 3000 = 0.5; the clamp keeps a late frame from
  // passing 1.
  double p = std::clamp((gameNow(*this) - pressedAt_) / HOLD_MS, 0.0, 1.0);
  if (p != progress_) drawRing(p);
  if (p < 1) return;
  // end sets pressedAt_ back to -1, so later frames return at the top and the result is not
  // reported twice.
  end(true);
}

void ParentsGate::letGo() {
  if (pressedAt_ < 0) return;
  pressedAt_ = -1;
  if (progress_ > 0) fry::debugLog("[ParentsGate] let go too early: nothing opened");
  drawRing(0);
}

void ParentsGate::drawRing(double progress) {
  // progress_ is changed only here, so held() always matches the ring as drawn.
  progress_ = progress;
  auto& g = ring_->graphics();
  g.clear();
  g.lineStyle(4, kBrown);
  g.beginFill(kTrack);
  g.drawCircle(0, 0, kHoldR);
  g.endFill();
  if (progress <= 0) return;
  // The filled part grows clockwise from the top, as a wedge under the button's face.
  g.lineStyle(0);
  g.beginFill(kFill);
  g.moveTo(0, 0);
  // A full ring takes 64 segments and a half ring 32. The minimum of 2 gives even the first sliver
  // an area to fill.
  int steps = std::max(2, static_cast<int>(std::ceil(progress * 64)));
  for (int i = 0; i <= steps; ++i) {
    double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * progress * i / steps;
    // The radius of 90 meets the inner edge of the track's outline, which is 4 wide around 92.
    g.lineTo((kHoldR - 2) * std::cos(a), (kHoldR - 2) * std::sin(a));
  }
  g.lineTo(0, 0);
  g.endFill();
}

double ParentsGate::held() const { return progress_; }

int ParentsGate::rightAnswer() const {
  if (kind_ == Kind::Hold) return -1;
  for (int i = 0; i < 3; ++i)
    if (answers_[i] == a_ + b_) return i;
  return -1;
}

fry::Node* ParentsGate::answerButton(int i) const { return findPath("panel.answer" + std::to_string(i)); }
fry::Node* ParentsGate::holdButton() const { return findPath("panel.btnHold"); }
fry::Node* ParentsGate::closeButton() const { return findPath("panel.btnGateClose"); }

void ParentsGate::choose(int i) {
  bool right = i == rightAnswer();
  if (!right) fry::debugLog("[ParentsGate] wrong answer: nothing opened");
  // A wrong answer ends the check as well; there is no second try on the same panel.
  end(right);
}

void ParentsGate::close() { end(false); }

void ParentsGate::end(bool right) {
  // Removal from the parent may drop the last other reference, so this one keeps the gate alive
  // until the method returns.
  auto keep = self();
  // The callback is moved out and the member cleared before anything else runs, so a second end,
  // even one made from inside the callback, finds nothing to call.
  Answered answered = std::move(answered_);
  answered_ = nullptr;
  pressedAt_ = -1;
  if (parent()) removeFromParent();
  if (answered) answered(right);
}

}  // namespace frybloom
