#pragma once
#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/recipe_two/RecipeTwoScene.h"

namespace frybloom {

// One level: the shelf button that starts it, and the clip of the bowl `wan` that it carries and plays.
struct Level {
  int button;
  const char* clip;
};

// How a level-sequence scene runs.
struct LevelTable {
  std::span<const Level> levels;
  int buttonsUpTo;     // the shelf buttons are looked up to this number
  bool switchFirst;    // the stove switch `btsw` comes before level 1 (and shows `fire`)
  bool stopHun1;       // after the last level the bowl's `hun1` stops
  const char* next;    // the scene asked for by the next button
};

// The scene that runs a level table, row by row: per level the player presses the level's shelf button, carries the
// level's clip (released anywhere, it flies home with a back-out), the clip plays (or works) until it
// sends "over", a good-job effect plays; after the last level the next button slides in.
class LevelSequenceScene : public RecipeTwoScene {
 public:
  static constexpr double START_WAIT = 2;     // seconds before the first arrow (and after the switch)
  static constexpr double FLY_HOME = 0.5;
  static constexpr double FINISH_WAIT = 1;

  explicit LevelSequenceScene(const LevelTable& table) : table_(table) {}

  int level() const { return level_; }
  int levelCount() const { return static_cast<int>(movs.size()); }
  // What the scene waits for right now.
  enum class Wait { Start, Switch, Button, Carry, Flight, Clip, Finish, Next, Done };
  Wait waiting() const { return wait_; }
  fry::Clip* carried() const { return wait_ == Wait::Carry ? dragAim : nullptr; }
  const LevelTable& table() const { return table_; }

 protected:
  void startScene() override;

  // Controller state, per scene instance.
  std::vector<fry::Clip*> movs, drags;
  std::vector<int> btns;
  int btId = 0;
  fry::Node* btn = nullptr;
  fry::Clip* dragAim = nullptr;
  fry::Node* parentMc = nullptr;
  double dragpx = 0, dragpy = 0;
  fry::Clip* movie = nullptr;

 private:
  struct Home {
    int index;
    double px, py;
  };
  void initGame();
  void findsw();
  void onsw();
  void playLevels();
  void findBt();
  void btnDown();
  void findDrag();
  void stageUp();
  void dragIN();
  void findMovie();
  void onPlayed();
  void allDone();
  fry::Node* toolOf(fry::Node& button) const;

  const LevelTable& table_;
  kit::Part<fry::Clip> wan_{*this, "wan"};
  kit::Part<fry::Clip> goodMov_{*this, "goodMov"};
  kit::Next levelOver_;  // the level table's run goes on with the next row
  int level_ = 1;
  Wait wait_ = Wait::Start;
  bool reparented_ = false;
  std::map<const fry::Node*, Home> homes_;
};

}  // namespace frybloom
