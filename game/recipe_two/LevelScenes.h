#pragma once
#include <span>

#include "game/recipe_two/LevelSequenceScene.h"

namespace frybloom {

// The four level tables of recipe two.
namespace levels {
extern const LevelTable GAME1, GAME2, GAME4, GAME5;
}

// "game1": sugar, two spoons of yeast, milk, then the whisk.
class game1_275 : public LevelSequenceScene {
 public:
  game1_275() : LevelSequenceScene(levels::GAME1) {}
};

// "game2": flour, salt, sugar, condensed milk, two eggs, the mixer, two spoons of yeast, the mixer again.
class game2_305 : public LevelSequenceScene {
 public:
  game2_305() : LevelSequenceScene(levels::GAME2) {}
};

// "game4": the stove goes on, then lemon, strawberries, sugar and the whisk make the jam.
class game4_344 : public LevelSequenceScene {
 public:
  game4_344() : LevelSequenceScene(levels::GAME4) {}
};

// "game5": cream, the mixer, strawberries, the whisk.
class game5_367 : public LevelSequenceScene {
 public:
  game5_367() : LevelSequenceScene(levels::GAME5) {}
};

}  // namespace frybloom
