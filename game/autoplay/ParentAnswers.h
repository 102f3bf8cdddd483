#pragma once
#include <map>
#include <optional>
#include <string>

#include "runtime/base/Geometry.h"

namespace fry {
class Node;
}

namespace fry::autoplay {

// Answers the consent forms the way a parent does: works out the arithmetic check, gives an adult's age
// on whichever age picker is shown, then presses the button that goes on ("OK", "Accept", ...). The forms'
// elements are the popup container's children, named by their kind ("prtask", "agebtns9", "btn" ...).
class ParentAnswers {
 public:
  // `age`: the age a parent gives (their own; a child's when they answer for the child).
  explicit ParentAnswers(int age = kParentAge) : age_(age) {}

  struct Press {
    Point at;
    std::string what;  // for the log
    std::string key;   // what was pressed on which form, to count repeats
  };
  // The next press on the form, or nothing while there is nothing sensible to press.
  std::optional<Press> next(const Node& popup);
  // The press was made.
  void pressed(const Press& p);

  // "7 x 8 = " gives 56, "45 - X = 12" gives 33; nothing for a text that is neither.
  static std::optional<int> solveTask(const std::string& task);
  // How much a button label looks like going on rather than going back: higher is more.
  static int goOnScore(const std::string& label);

  static constexpr int kParentAge = 36;

 private:
  std::optional<Press> answerTask(const Node& task);
  std::optional<Press> answerKeypad(const Node& picker);
  std::optional<Press> answerAgeButtons(const Node& picker);
  std::optional<Press> answerWheel(const Node& wheel);
  std::optional<Press> pressButton(const Node& popup);
  std::optional<Press> pressOnce(const Node& n, const std::string& what, const std::string& key, int times = 3);

  int age_;
  std::map<std::string, int> pressed_;  // presses by what was pressed and what the form showed
};

}  // namespace fry::autoplay
