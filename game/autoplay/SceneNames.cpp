/*
 * Derives a scene name from the root clip's current frame and frame labels, and holds the fixed
 * list of such names that each recipe runs through.
 */
#include "game/autoplay/SceneNames.h"

#include <cctype>

#include "runtime/display/Clip.h"

namespace fry::autoplay {

std::string sceneNameOf(const Clip& root) {
  if (root.currentFrame() == 1) return "boot";
  std::string exact = root.currentFrameLabel();
  if (!exact.empty()) return exact;
  std::string before = root.currentLabel();
  if (before.empty()) return "frame" + std::to_string(root.currentFrame());
  int offset = root.currentFrame() - root.frameOfLabel(before);
  // One frame past "step3" is "step4"; one past "step4" or "step9" stays "step4+1" or "step9+1",
  // as even digits and 9 fail the test.
  if (offset == 1 && before.size() == 5 && before.rfind("step", 0) == 0 && std::isdigit(uint8_t(before[4]))) {
    int n = before[4] - '0';
    if (n % 2 == 1 && n < 9) return "step" + std::to_string(n + 1);
  }
  return before + "+" + std::to_string(offset);
}

const std::vector<std::string>& recipeRoute(int recipe) {
  static const std::vector<std::string> one{"boot",  "start", "choise", "step1", "step2", "step3", "step4",
                                            "step5", "step6", "step7",  "step8", "step9", "show"};
  static const std::vector<std::string> two{"boot",  "start", "choise", "game1", "game2", "game3", "game4",
                                            "game5", "game6", "game7",  "game8", "step9", "show"};
  // A recipe number other than 2, 0 included, gets the first route.
  return recipe == 2 ? two : one;
}

}  // namespace fry::autoplay
