/*
 * Holds the order of play of four scenes as data, which LevelSequenceScene walks from the first
 * row to the last. Each row pairs a button number with the clip it sets going.
 */
#include "game/recipe_two/LevelScenes.h"

namespace frybloom::levels {
namespace {

// A number may repeat: both rows with 3 use the button "bt3", once for each clip.
constexpr Level kGame1[] = {{1, "tangMov"}, {3, "jiao1Mov"}, {3, "jiao2Mov"}, {4, "naiMov"}, {2, "jiaoban"}};
constexpr Level kGame2[] = {{1, "mianMov"}, {2, "saltMov"}, {3, "tangMov"}, {4, "lianMov"}, {5, "dan1Mov"},
                            {6, "dan2Mov"}, {7, "jiao"},    {8, "mu1Mov"},  {8, "mu2Mov"},  {7, "jiao"}};
constexpr Level kGame4[] = {{2, "ning"}, {1, "mei"}, {3, "tang"}, {4, "jiaoban"}};
constexpr Level kGame5[] = {{1, "naiyou"}, {2, "jiao"}, {3, "mei"}, {4, "jiaoban"}};

}  // namespace

const LevelTable GAME1{kGame1, 5, false, true, "game2"};
const LevelTable GAME2{kGame2, 10, false, true, "game3"};
const LevelTable GAME4{kGame4, 5, true, false, "game5"};
const LevelTable GAME5{kGame5, 5, false, true, "game6"};

}  // namespace frybloom::levels
