#pragma once
#include <string>
#include <vector>

namespace fry {
class Clip;
}

namespace frybloom::app {

// --simulate-ads with SIM_AD_HOOK: the first start page asks the advertising controller for what no scene
// of the game asks for (a banner at the top or bottom, a rewarded video), so a tester can see them.
class AdTestHooks {
 public:
  explicit AdTestHooks(std::vector<std::string> hooks) : hooks_(std::move(hooks)) {}
  // Runs the hooks once, on the first frame that shows the start page with adverts initialised.
  void afterFrame(fry::Clip* root);

 private:
  std::vector<std::string> hooks_;
  bool done_ = false;
};

}  // namespace frybloom::app
