#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"

namespace fry {
class Stage;
}

namespace frybloom {

// Asks a grown-up before the game sends the player out to a store or web page, on a calm panel: a small
// sum with three answers, or a button to hold for three seconds. Only the right answer (or a full hold)
// lets the link open; a wrong answer, the close button or the back key returns to the game with nothing
// opened. A hold let go too early starts again.
class ParentsGate : public fry::Sprite {
 public:
  enum class Kind { Sum, Hold };
  static constexpr double HOLD_MS = 3000;
  // Called once when the check ends: true after the right answer or a full hold, false otherwise.
  using Answered = std::function<void(bool right)>;
  // Shows the check on top of the stage (a check already up ends unanswered). `seed` picks the sum.
  static std::shared_ptr<ParentsGate> ask(fry::Stage& stage, Kind kind, Answered answered, unsigned seed);
  static ParentsGate* current();

  Kind kind() const { return kind_; }
  int a() const { return a_; }
  int b() const { return b_; }
  int answer(int i) const { return answers_[i]; }
  // The answer button with the right sum (-1 for a hold).
  int rightAnswer() const;
  fry::Node* answerButton(int i) const;
  fry::Node* holdButton() const;
  fry::Node* closeButton() const;
  // How far the hold has come, 0 to 1.
  double held() const;
  void choose(int i);
  void close();

 private:
  void build(fry::Stage& stage);
  void end(bool right);
  void buildSum(fry::Sprite& panel);
  void buildHold(fry::Sprite& panel);
  void holdFrame();
  void drawRing(double progress);
  void letGo();
  Kind kind_ = Kind::Sum;
  int a_ = 0, b_ = 0;
  int answers_[3] = {0, 0, 0};
  double pressedAt_ = -1;  // game time of the hold's press; -1 when not held
  double progress_ = 0;
  std::shared_ptr<fry::Shape> ring_;
  Answered answered_;
};

}  // namespace frybloom
