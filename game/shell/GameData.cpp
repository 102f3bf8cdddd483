/*
 * Defines the storage of the shared observers and decoration lists.
 */
#include "game/shell/GameData.h"

namespace frybloom {

Observers GameData::tweenObserver;
std::vector<std::optional<DonutData>> GameData::donutsData;
std::vector<IconData> GameData::iconData;

}  // namespace frybloom
