/*
 * Works out the next single press that gets a consent form answered, from the texts and names in
 * its display tree. next() tries the visible parts in child order, each by the kind its name
 * begins with, and turns to the plain buttons once none of them wants a press. Nothing is pressed
 * here: the caller gets a Press and reports it through pressed(), which counts it under its key.
 * pressOnce() reads those counts to give up on a press, so an unreported press would be proposed
 * again without end.
 */
#include "game/autoplay/ParentAnswers.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <vector>

#include "game/autoplay/TreeView.h"
#include "runtime/display/Node.h"

namespace fry::autoplay {
namespace {

std::string lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, and a plain char from non-ASCII
  // text can be negative, hence the cast.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmed(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The element's editor clip, where its named parts are.
const Node& clipOf(const Node& element) {
  const Node* mc = element.getChildByName("mc");
  return mc ? *mc : element;
}

}  // namespace

// The whole text must fit one of two forms: "7 x 8 =" gives 56, and "15 - X = 9" gives 15 - 9 = 6.
// Anything else gives no answer.
std::optional<int> ParentAnswers::solveTask(const std::string& task) {
  static const std::regex times(R"(^\s*(\d+)\s*[xX*]\s*(\d+)\s*=\s*$)");
  static const std::regex missing(R"(^\s*(\d+)\s*-\s*X\s*=\s*(\d+)\s*$)");
  std::smatch m;
  if (std::regex_match(task, m, times)) return std::stoi(m[1]) * std::stoi(m[2]);
  if (std::regex_match(task, m, missing)) return std::stoi(m[1]) - std::stoi(m[2]);
  return std::nullopt;
}

// Rates how far a label leads onward, by the highest score among its known words: "No, later" gets
// -1, not -2. A label without a known word gets 0 and so ranks above the refusing ones.
int ParentAnswers::goOnScore(const std::string& label) {
  std::string l = lower(trimmed(label));
  static const std::vector<std::pair<const char*, int>> words{
      {"accept", 5}, {"agree", 5}, {"ok", 4}, {"continue", 4}, {"confirm", 4}, {"yes", 3}, {"next", 3},
      {"play", 3},   {"start", 3}, {"done", 3}, {"got it", 3}, {"allow", 2},   {"close", 1}, {"no", -2},
      {"back", -3},  {"decline", -3}, {"cancel", -3}, {"later", -1}, {"more", -2}, {"privacy", -2}, {"policy", -2}};
  int best = 0;
  bool any = false;
  for (const auto& [w, score] : words) {
    std::size_t at = l.find(w);
    if (at == std::string::npos) continue;
    // Whole words only, so "ok" does not match inside "book" nor "no" inside "know".
    bool startOk = at == 0 || !std::isalpha(static_cast<unsigned char>(l[at - 1]));
    std::size_t end = at + std::string(w).size();
    bool endOk = end >= l.size() || !std::isalpha(static_cast<unsigned char>(l[end]));
    if (!startOk || !endOk) continue;
    // The first match replaces the starting 0 even when it is lower; without `any`, a negative
    // score could never win.
    if (!any || score > best) best = score;
    any = true;
  }
  return best;
}

// `key` decides what counts as the same press, and `times` how many reported ones are allowed.
// Only reads the count, so a proposal that is not carried out uses up no try.
std::optional<ParentAnswers::Press> ParentAnswers::pressOnce(const Node& n, const std::string& what,
                                                              const std::string& key, int times) {
  // The same press on the same form is tried a few times at most; then the parent tries something else.
  auto it = pressed_.find(key);
  if (it != pressed_.end() && it->second >= times) return std::nullopt;
  Rect b = seenBounds(n);
  if (b.empty()) return std::nullopt;
  return Press{centre(b), what, key};
}

void ParentAnswers::pressed(const Press& p) { ++pressed_[p.key]; }

std::optional<ParentAnswers::Press> ParentAnswers::answerTask(const Node& task) {
  const Node& mc = clipOf(task);
  const Node* text = mc.getChildByName("txt_task");
  if (!text) return std::nullopt;
  std::string shown = textOf(*text);
  auto answer = solveTask(shown);
  if (!answer) return std::nullopt;
  for (int i = 0; i <= 5; ++i) {
    const Node* b = seenChild(mc, "b" + std::to_string(i));
    // The answer is found by the text on the button, not by the number in its name. The task's
    // text is in the key, so each new task gets its own single try.
    if (b && trimmed(textOf(*b)) == std::to_string(*answer))
      return pressOnce(*b, "answer " + std::to_string(*answer) + " to \"" + trimmed(shown) + "\"", "task:" + shown, 1);
  }
  return std::nullopt;
}

std::optional<ParentAnswers::Press> ParentAnswers::answerKeypad(const Node& picker) {
  const Node& mc = clipOf(picker);
  const Node* display = mc.getChildByName("txt_age");
  std::string shown = display ? trimmed(textOf(*display)) : "";
  const std::string want = std::to_string(age_);
  // Nothing left to enter, so next() can go on to the other parts and at last to a button.
  if (shown == want) return std::nullopt;
  // Something else was entered: take it back first.
  if (!shown.empty() && want.rfind(shown, 0) != 0) {
    if (const Node* bb = seenChild(mc, "bb")) return pressOnce(*bb, "age keypad: back", "keypad-back:" + shown);
    return std::nullopt;
  }
  // Here `shown` is a shorter beginning of `want`, so the index is in range. For age 35 an empty
  // display asks for 3, and "3" asks for 5; "4" or "355" was sent to the back key above.
  std::string digit(1, want[shown.size()]);

  if (const Node* b = seenChild(mc, "b" + digit)) return pressOnce(*b, "age keypad: " + digit, "keypad:" + shown);
  return std::nullopt;
}

std::optional<ParentAnswers::Press> ParentAnswers::answerAgeButtons(const Node& picker) {
  const Node& mc = clipOf(picker);
  const Node* display = mc.getChildByName("txt_age");
  // The button named b<N> shows 19 - N; 18 and over is the one "18+".
  int n = age_ >= 18 ? 1 : 19 - age_;
  std::string label = age_ >= 18 ? "18+" : std::to_string(age_);
  if (display && trimmed(textOf(*display)) == label) return std::nullopt;
  if (const Node* b = seenChild(mc, "b" + std::to_string(n))) return pressOnce(*b, "age buttons: " + label, "agebtn");
  return std::nullopt;
}

std::optional<ParentAnswers::Press> ParentAnswers::answerWheel(const Node& wheel) {
  const Node& mc = clipOf(wheel);
  // The wheel starts 18 years back. Its first tap on "up" only shows the wheel; every further one goes a
  // year back. "Down" goes a year forward from the first tap on.
  bool back = age_ >= 18;
  const Node* button = seenChild(mc, back ? "btnUp" : "btnDown");
  if (!button) return std::nullopt;
  // The limit is the exact number of taps, so the press count also keeps the wheel's place. Age 35
  // takes 18 taps up, one to show the wheel and 17 to go back; age 10 takes 8 down. After that
  // pressOnce() gives nothing and the form moves on.
  int taps = back ? age_ - 18 + 1 : 18 - age_;
  return pressOnce(*button, back ? "year wheel: a year back" : "year wheel: a year forward", "wheel:" + wheel.name(),
                   taps);
}

std::optional<ParentAnswers::Press> ParentAnswers::pressButton(const Node& popup) {
  struct Candidate {
    const Node* node;
    int score;
    std::string label;
  };
  std::vector<Candidate> buttons;
  for (const auto& c : popup.children()) {
    // Buttons less than half on the stage are passed over, such as one still sliding in.
    if (!startsWith(c->name(), "btn") || !seen(*c) || fractionOnStage(seenBounds(*c)) < 0.5) continue;
    std::string label = trimmed(textOf(*c));
    buttons.push_back({c.get(), goOnScore(label), label});
  }
  // A stable sort keeps buttons of equal score in child order, so the choice stays the same from
  // call to call.
  std::stable_sort(buttons.begin(), buttons.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  std::string form;
  // The names of all children, hidden ones included, stand for the form in the key, so tries on
  // one form do not count against a same-named button on a form with other parts.
  for (const auto& c : popup.children()) form += c->name() + ",";
  // The best button is proposed until its tries are used up, then the next best, down to the
  // refusing ones.
  for (const auto& b : buttons)
    if (auto p = pressOnce(*b.node, "button \"" + b.label + "\" (" + b.node->name() + ")", "btn:" + form + b.node->name()))
      return p;
  return std::nullopt;
}

std::optional<ParentAnswers::Press> ParentAnswers::next(const Node& popup) {
  for (const auto& c : popup.children()) {
    if (!seen(*c)) continue;
    const std::string& n = c->name();
    std::optional<Press> p;
    if (startsWith(n, "prtask")) p = answerTask(*c);
    else if (startsWith(n, "agebtns20")) p = answerAgeButtons(*c);
    else if (startsWith(n, "agebtns9")) p = answerKeypad(*c);
    else if (startsWith(n, "scroll")) p = answerWheel(*c);
    // A part that is already answered or out of tries gives no press, and the search goes on with
    // the next child.
    if (p) return p;
  }
  return pressButton(popup);
}

}  // namespace fry::autoplay
