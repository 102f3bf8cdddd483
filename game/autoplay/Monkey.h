#pragma once
#include <memory>
#include <random>
#include <string>

#include "game/autoplay/Finger.h"
#include "game/autoplay/RunAgent.h"
#include "game/autoplay/TouchTargets.h"

namespace fry {
class Runtime;
}

namespace fry::autoplay {

// Random hands on the game, repeatable from a seed: taps (anywhere, or on whatever is on screen), drags,
// strokes, rubbing, the back and menu keys, trips to the background and back, at random moments. Now and
// then, for a few seconds, it plays properly instead (the autoplay bot takes over), so the chaos reaches
// the later scenes too. It leaves alone only the one press that ends the app (yes in the leave dialog),
// so a run lasts its time.
class Autoplay;

class Monkey : public RunAgent {
 public:
  Monkey(Runtime& runtime, unsigned seed, bool log = false);
  ~Monkey() override;

  void beforeFrame() override;
  void afterFrame() override;
  bool finished() const override { return false; }
  int exitCode() const override { return 0; }
  std::string summary() const override;

  struct Counts {
    int taps = 0, drags = 0, strokes = 0, rubs = 0, backKeys = 0, menuKeys = 0, otherKeys = 0, trips = 0;
    int playingFrames = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  Point anywhere();
  Point somethingOnScreen();
  bool endsTheApp(Point p);
  void say(const std::string& line) const;
  void chaos();
  void switchMode();

  Runtime& rt_;
  Finger finger_;
  std::mt19937 rng_;
  unsigned seed_;
  bool log_;
  std::unique_ptr<Autoplay> player_;
  bool playing_ = false;
  int modeFrames_ = 0;  // left in the current mode
  int idle_ = 0;
  Counts counts_;
  TouchTargets touches_;  // the monkey reaches screens the bot does not: dialogs, the parents' panels
};

}  // namespace fry::autoplay
