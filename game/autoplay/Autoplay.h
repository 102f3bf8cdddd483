#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/ArrowCheck.h"
#include "game/autoplay/TouchTargets.h"
#include "game/autoplay/Finger.h"
#include "game/autoplay/Look.h"
#include "game/autoplay/ParentAnswers.h"
#include "game/autoplay/RunAgent.h"

namespace fry {
class Runtime;
}

namespace fry::autoplay {

class Storyboard;

struct AutoplayOptions {
  std::vector<int> recipes{1};  // in the order to play them; the show page's switch leads to the next
  std::string storyboardDir;    // empty: no storyboard
  double stallMs = 30000;       // give up when nothing moves on for this long (game time)
  int answerAge = ParentAnswers::kParentAge;  // the age given on the consent forms
  double startPageWaitMs = 0;   // how long to look at the start page before playing
  bool log = true;              // one line per action on stderr
  unsigned seed = 1;            // what the bot decorates with (FRYBLOOM_AUTOPLAY_SEED)
};

// Knobs for looking into runs, from the environment: FRYBLOOM_AUTOPLAY_AGE (the age given on the forms,
// a child's takes the parental check), FRYBLOOM_AUTOPLAY_START_WAIT (milliseconds on the start page
// before playing, long enough for its advert) and FRYBLOOM_AUTOPLAY_SEED (the decoration it chooses).
void readKnobs(AutoplayOptions& options);

// Plays the game the way a child does: follows the arrow, picks up what it points at, drops it where it
// points next, draws the strokes, rubs where the hint shows, taps the next button; answers the consent
// forms as a parent and closes adverts. It reads only the display tree and touches only through the
// stage's pointer router.
class Autoplay : public RunAgent {
 public:
  Autoplay(Runtime& runtime, AutoplayOptions options);
  ~Autoplay() override;

  void beforeFrame() override;
  void afterFrame() override;
  bool finished() const override { return done_ || stuck_; }
  int exitCode() const override { return stuck_ ? 3 : 0; }
  int exitCodeAtTimeLimit() const override { return 3; }
  std::string summary() const override;

  bool stuck() const { return stuck_; }
  // Someone else touched the screen: drop the gesture under way (its finger is lifted) and look afresh.
  void interrupt();
  // Scenes in the order they were entered.
  const std::vector<std::string>& scenes() const { return scenes_; }
  // Arrows that stood off what they point at (the summary lists them).
  const std::vector<std::string>& arrowMisses() const { return arrows_.misses(); }
  // Writes the storyboard's contact sheet; once, at the end of the run.
  bool wrapUp(std::string& error) override;
  std::vector<std::string> files() const override;
  bool wantsToLookOn() const override;

 private:
  struct Intent {
    std::string key;  // what and where, to notice repeats
    std::string say;
    std::function<void(Finger&)> act;
    int settleFrames = 3;  // how long the same intent must stand before acting on it
    int retryFrames = 45;  // how long to wait for an effect before trying it again
  };
  std::optional<Intent> decide(const Look& l);
  std::optional<Intent> forArrow(const Look& l);
  std::optional<Intent> forSceneButtons(const Look& l);
  std::optional<Intent> forDecoration(const Look& l);
  void say(const std::string& line) const;
  int currentRecipe() const;

  Runtime& rt_;
  AutoplayOptions options_;
  Finger finger_;
  ParentAnswers parent_;
  std::unique_ptr<Storyboard> storyboard_;
  Look look_;
  ArrowCheck arrows_;
  TouchTargets touches_;
  std::vector<std::string> scenes_;
  std::size_t recipeIndex_ = 0;
  bool switchTapped_ = false;
  bool cameraTapped_ = false;
  bool moreGamesTapped_ = false;
  bool moreGamesSeen_ = false, moreGamesLinkTapped_ = false, leaveAsked_ = false, leaveLinkTapped_ = false;
  double showSince_ = -1;
  double sceneEnteredAt_ = 0;

  std::string progressKey_;
  double progressAt_ = 0;
  std::string pendingKey_;
  int pendingFrames_ = 0;
  std::string lastActKey_;
  double lastActAt_ = -1e9;
  std::map<std::string, int> attempts_;  // per intent, in the current scene
  std::string lastSay_;
  bool done_ = false, stuck_ = false;
  bool trace_ = false;
  std::string lastTrace_, lastIntentTrace_;
  std::string stuckMessage_;
};

}  // namespace fry::autoplay
