/*
 * Turns pointer moves into stirring: work prepares the bowl and listens on the stage, moved counts
 * each accepted move and turns the tool, periodic advances the mixture, and finish stops
 * listening, fades the whisk and sends OVER. The three constructors differ only in their Variant,
 * whose kind selects the branches in work, periodic, finished and finish.
 */
#include "game/recipe_two/Whisk.h"

#include <cmath>
#include <numbers>

#include "runtime/base/AssetError.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"

namespace frybloom {

using Kind = Whisk::Variant::Kind;

搅拌指示_288::搅拌指示_288()
    : Whisk({{"naiMov", "tangMov", "jiao1Mov", "jiao2Mov"}, "hunMov", "hun1", 30, true, Kind::FirstStep}) {}
搅拌指示复制3_360::搅拌指示复制3_360() : Whisk({{"mei", "ning1", "ning2", "tang"}, "hunMov", "hun", 40, false, Kind::Jam}) {}
搅拌指示复制2_377::搅拌指示复制2_377() : Whisk({{}, "hun2mov", "hun2", 40, false, Kind::Cream}) {}

void Whisk::onBuilt() {
  stop();
  addFrameScript(1, [this] {
    r2::childOf(*this, "jiaoq").setVisible(false);
    r2::childOf(*this, "jiaoh").setVisible(false);
  });
}

fry::Clip& Whisk::bowl() const {
  if (auto* b = dynamic_cast<fry::Clip*>(parent())) return *b;
  throw fry::AssetError(symbolName() + " is not inside a bowl");
}

void Whisk::work() {
  r2::childOf(*this, "jiaoq").setVisible(true);
  r2::childOf(*this, "jiaoh").setVisible(true);
  fry::Clip& b = bowl();
  for (const char* n : v_.hides) r2::childOf(b, n).setVisible(false);
  m1_ = &r2::clipOf(b, v_.m1);
  hun_ = &r2::childOf(b, v_.hun);
  m1_->setVisible(true);
  // The other kinds fade the mixture in from alpha 0; Jam keeps the visibility and alpha it
  // already has.
  if (v_.kind != Kind::Jam) {
    hun_->setAlpha(0);
    hun_->setVisible(true);
  }
  if (v_.kind == Kind::Cream)
    if (auto* c = dynamic_cast<fry::Clip*>(hun_)) c->play();
  angle_ = 0;
  tool().gotoAndStop(2);
  if (stage()) moveId_ = stage()->on(fry::ev::MOUSE_MOVE, [this](fry::Event& e) { moved(e); });
}

void Whisk::moved(const fry::Event& e) {
  if (!v_.anywhere) {
    auto* p = dynamic_cast<const fry::PointerEvent*>(&e);
    if (!p || !hitTestPoint(p->stageX, p->stageY)) return;
  }
  angle_ -= DEGREES_PER_MOVE;
  double rad = angle_ * std::numbers::pi / 180;
  // y grows downward, so a falling angle turns against the clock: with radius 30 the first move,
  // -2 degrees, puts the tool at about (29.98, 5.95). A full turn takes 180 moves.
  tool().setPosition(CENTER_X + v_.radius * std::cos(rad), CENTER_Y + v_.radius * std::sin(rad));
  if (moveCount_++ % PERIOD == 0) periodic();
  if (finished()) finish();
}

void Whisk::periodic() {
  auto raise = [this](double by) {
    if (hun_->alpha() < 1) hun_->setAlpha(std::min(1.0, hun_->alpha() + by));
  };
  switch (v_.kind) {
    case Kind::FirstStep:
      hun_->setScaleX(-hun_->scaleX());
      m1_->setScaleX(-m1_->scaleX());
      raise(0.01);
      break;
    case Kind::Jam:
      m1_->nextFrame();
      raise(0.05);
      break;
    case Kind::Cream:
      m1_->nextFrame();
      raise(0.05);
      if (auto* c = dynamic_cast<fry::Clip*>(hun_)) c->play();
      break;
  }
}

// FirstStep ends when alpha reaches 1: 100 raises of 0.01, the last on move 1 + 99 * 5 = 496. The
// other kinds end on move 300, whatever their alpha.
bool Whisk::finished() const {
  // 1 − 0.01 steps in floating point may stop a hair short of 1; a hundredth of a step is enough.
  if (v_.kind == Kind::FirstStep) return hun_->alpha() >= 1 - 1e-4;
  return moveCount_ >= JAM_AND_CREAM_MOVES;
}

void Whisk::finish() {
  // Without this, moves made during the fade would call finish again.
  if (stage()) moveId_.cancel();
  switch (v_.kind) {
    case Kind::FirstStep:
      if (auto* c = dynamic_cast<fry::Clip*>(hun_)) c->play();
      break;
    case Kind::Cream:
      // Cream puts hun1 away first, then shares the Jam ending.
      r2::childOf(bowl(), "hun1").setVisible(false);
      [[fallthrough]];
    case Kind::Jam:
      hun_->setVisible(true);
      m1_->setVisible(false);
      r2::tween(tool(), 0.3, {{fry::Prop::Y, tool().y() - 200}});
      break;
  }
  r2::tween(*this, FADE_SECONDS, {{fry::Prop::Alpha, 0}}, [this] {
    // work() does not set the whisk's own alpha, so it is restored here for a later run; OVER goes
    // last because its listener may move straight on.
    setAlpha(1);
    setVisible(false);
    fry::Event over(OVER);
    dispatch(over);
  });
}

}  // namespace frybloom
