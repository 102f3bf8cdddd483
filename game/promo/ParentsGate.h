#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"

namespace fry {
class Stage;
}

namespace frybloom {

// Asks a grown-up before the game sends the player out to a store or web page: a small sum on a calm
// panel with three answers. Only the right answer lets the link open; a wrong one or the close button
// returns to the game with nothing opened.
class ParentsGate : public fry::Sprite {
 public:
  using Open = std::function<void()>;
  // Shows the check on top of the stage; `open` runs only after the right answer. `seed` picks the sum.
  static std::shared_ptr<ParentsGate> ask(fry::Stage& stage, Open open, unsigned seed);
  static ParentsGate* current();

  int a() const { return a_; }
  int b() const { return b_; }
  int answer(int i) const { return answers_[i]; }
  fry::Node* answerButton(int i) const;
  fry::Node* closeButton() const;
  void choose(int i);
  void close();

 private:
  void build();
  int a_ = 0, b_ = 0;
  int answers_[3] = {0, 0, 0};
  Open open_;
};

}  // namespace frybloom
