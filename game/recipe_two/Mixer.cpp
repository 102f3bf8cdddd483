/*
 * Runs the mixer as a chain of callbacks: work waits for a click, whose tween leads to lowered,
 * then shaken, then lifted, which sends OVER. The layer pointers chosen in work serve the whole
 * run, and py_, taken by the first frame's script, is the height a run starts from.
 */
#include "game/recipe_two/Mixer.h"

#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/base/AssetError.h"

namespace frybloom {

void Mixer::onBuilt() {
  stop();
  addFrameScript(1, [this] { frame1(); });
}

void Mixer::frame1() {
  py_ = y();
  part("mov").stop();
  part("bt").stop();
  part("ar").setVisible(false);
  setVisible(false);
  step_ = 0;
}

MixingBowl& Mixer::bowl() const {
  if (auto* b = dynamic_cast<MixingBowl*>(parent())) return *b;
  // A scene that carries the mixer as its own child must put it back in the bowl before work(), as
  // LevelSequenceScene::dragIN does.
  throw fry::AssetError(symbolName() + " is not inside a bowl");
}

void Mixer::work() {
  setVisible(true);
  setY(py_);
  setAlpha(1);
  part("ar").setVisible(true);
  // Counted before chooseLayers, which takes 1 as the first run.
  ++step_;
  MixingBowl& b = bowl();
  Layers layers = chooseLayers(b);
  hunMov_ = &r2::clipOf(b, layers.hunMov);
  hun_ = &r2::childOf(b, layers.hun);
  hun_->setAlpha(0);
  hun_->setVisible(true);
  hunMov_->setVisible(true);
  fry::Clip& button = part("bt");
  button.setButtonMode(true);
  clickId_ = button.on(fry::ev::CLICK, [this](fry::Event&) { clicked(); });
}

void Mixer::clicked() {
  fry::Clip& button = part("bt");
  clickId_.cancel();
  button.setButtonMode(false);
  button.gotoAndStop(2);
  part("ar").setVisible(false);
  r2::tween(part("mov"), LOWER_SECONDS, {{fry::Prop::Y, BEATERS_WORK_Y}}, [this] { lowered(); });
}

void Mixer::lowered() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "jiaosound", SOUND_LOOPS);
  part("mov").play();
  r2::tween(*this, SHAKE_PASS_SECONDS, {{fry::Prop::Y, py_ + SHAKE_DEPTH}}, [this] { shaken(); }, nullptr,
            SHAKE_REPEATS, true);
  hunMov_->play();
  // The fade outlasts the rest: 21 passes of 0.1 s and the 0.5 s lift take 2.6 s, so OVER goes out
  // with about 1.4 s of fading left.
  r2::tween(*hun_, MIX_FADE_SECONDS, {{fry::Prop::Alpha, 1}});
}

void Mixer::shaken() {
  SoundPlayControl::stopSoundMethod(SoundPlayControl::WARN);
  hun_->setVisible(true);
  hunMov_->setVisible(false);
  hunMov_->stop();
  // The odd number of passes leaves the mixer 20 down, so with py_ 100 it lifts from 120 to -30;
  // the next work() puts py_ back.
  r2::tween(*this, LIFT_SECONDS, {{fry::Prop::Alpha, 0}, {fry::Prop::Y, y() - LIFT}}, [this] { lifted(); });
}

void Mixer::lifted() {
  r2::clipOf(bowl(), "hun1").stop();
  setVisible(false);
  setAlpha(1);
  part("mov").gotoAndStop(1);
  part("bt").gotoAndStop(1);
  part("mov").setY(BEATERS_REST_Y);
  fry::Event over(OVER);
  dispatch(over);
}

Mixer::Layers mixerd_98::chooseLayers(MixingBowl& bowl) {
  if (step() == 1) {
    bowl.initHun1();
    chosen_ = {"hun1mov", "hun1"};
  }
  return chosen_;
}

Mixer::Layers mixerd复制_328::chooseLayers(MixingBowl& bowl) {
  if (step() == 1) {
    bowl.initHun1();
    return {"hun1Mov", "hun1"};
  }
  bowl.initHun2();
  return {"hun2Mov", "hun2"};
}

}  // namespace frybloom
