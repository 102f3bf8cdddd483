#pragma once
#include <vector>

#include "game/recipe_two/LevelClip.h"
#include "runtime/events/Event.h"

namespace frybloom {

// The stirring whisk: work() shows its ring, hides the bowl's loose ingredients and lets every pointer
// move turn the whisk 2 degrees round the bowl's middle, against the clock; every fifth move (the 1st,
// 6th, 11th ...) the bowl's mixture moves on. The variants differ in where moves count, what the fifth
// move does and when the stirring is done.
class Whisk : public fry::Clip, public Workable {
 public:
  static constexpr double CENTER_X = 0;
  static constexpr double CENTER_Y = 7;
  static constexpr double DEGREES_PER_MOVE = 2;
  static constexpr int PERIOD = 5;
  static constexpr double FADE_SECONDS = 1;

  struct Variant {
    std::vector<const char*> hides;  // the bowl's pictures put away when the stirring starts
    const char* m1;                  // the bowl's mixing animation
    const char* hun;                 // the bowl's mixture picture
    double radius;
    bool anywhere;                   // moves count anywhere on the stage, else only over the whisk
    enum class Kind { FirstStep, Jam, Cream } kind;
  };

  explicit Whisk(Variant v) : v_(std::move(v)) {}
  void onBuilt() override;
  void work() override;
  int moveCount() const { return moveCount_; }
  double angle() const { return angle_; }
  bool stirring() const { return moveId_.active(); }
  static constexpr int JAM_AND_CREAM_MOVES = 300;

 private:
  fry::Clip& tool() const { return r2::clipOf(*this, "t"); }
  fry::Clip& bowl() const;
  void moved(const fry::Event& e);
  void periodic();
  bool finished() const;
  void finish();

  Variant v_;
  int moveCount_ = 0;
  double angle_ = 0;
  fry::Clip* m1_ = nullptr;
  fry::Node* hun_ = nullptr;
  fry::Handle moveId_;
};

class 搅拌指示_288 : public Whisk {
 public:
  搅拌指示_288();
};
class 搅拌指示复制3_360 : public Whisk {
 public:
  搅拌指示复制3_360();
};
class 搅拌指示复制2_377 : public Whisk {
 public:
  搅拌指示复制2_377();
};

}  // namespace frybloom
