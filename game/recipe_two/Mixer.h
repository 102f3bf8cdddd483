#pragma once
#include "game/recipe_two/LevelClip.h"
#include "runtime/events/Event.h"

namespace frybloom {

// The hand mixer: work() shows it over the bowl with its own arrow on its button; the click lowers the
// beaters, runs them while the mixer shakes (21 passes of 0.1 s) and the bowl's mixture fades in; then the
// mixer lifts away, hides, resets and sends "over". The two classes differ only in which of the bowl's
// layers a run uses.
class Mixer : public fry::Clip, public Workable {
 public:
  static constexpr double BEATERS_REST_Y = 40;
  static constexpr double BEATERS_WORK_Y = 62;
  static constexpr double LOWER_SECONDS = 0.5;
  static constexpr double SHAKE_PASS_SECONDS = 0.1;
  static constexpr int SHAKE_REPEATS = 20;  // 21 passes
  static constexpr double SHAKE_DEPTH = 20;
  static constexpr double MIX_FADE_SECONDS = 4;
  static constexpr double LIFT_SECONDS = 0.5;
  static constexpr double LIFT = 150;
  static constexpr int SOUND_LOOPS = 100;

  void onBuilt() override;
  void work() override;
  int step() const { return step_; }
  // Whether the mixer waits for the click on its button.
  bool waitingForClick() const { return clickId_.active(); }

 protected:
  struct Layers {
    const char* hunMov;
    const char* hun;
  };
  // Picks the bowl's layers of this run (step_ already counts it), preparing the bowl as it goes.
  virtual Layers chooseLayers(MixingBowl& bowl) = 0;

 private:
  fry::Clip& part(const char* name) const { return r2::clipOf(*this, name); }
  MixingBowl& bowl() const;
  void frame1();
  void clicked();
  void lowered();
  void shaken();
  void lifted();

  double py_ = 0;
  int step_ = 0;
  fry::Node* hun_ = nullptr;
  fry::Clip* hunMov_ = nullptr;
  fry::Handle clickId_;
};

// "game5": the first set of layers, kept for any later run.
class mixerd_98 : public Mixer {
 protected:
  Layers chooseLayers(MixingBowl& bowl) override;

 private:
  Layers chosen_{};
};

// "game2": the first set on the first run, the second set on every later one.
class mixerd复制_328 : public Mixer {
 protected:
  Layers chooseLayers(MixingBowl& bowl) override;
};

}  // namespace frybloom
