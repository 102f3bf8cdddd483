#pragma once
#include <optional>
#include <vector>

#include "game/shell/Observers.h"

namespace frybloom {

// Decoration of one donut as the decoration step hands it to the show page: frames of its glaze and
// its topping clips (1 to 9).
struct DonutData {
  int glaze = 9;
  int topping = 9;
  friend bool operator==(const DonutData&, const DonutData&) = default;
};

// One sticker on the plate: position in the plate's space and the sticker's frame (1 to 8).
struct IconData {
  double x = 0, y = 0;
  int f = 1;
  friend bool operator==(const IconData&, const IconData&) = default;
};

// Process-wide constants and the state that outlives scenes.
struct GameData {
  static constexpr int GW = 1280;
  static constexpr int GH = 768;
  static constexpr int TIME_STAY = 100;  // ms the screen stays black in the middle of a fade
  static constexpr const char* TWEEN_MIDDLE = "tween_middle";
  static constexpr const char* TWEEN_COMPLETE = "tween_complete";

  static Observers tweenObserver;
  // Indexed by donut number 1 to 4; index 0 stays empty.
  static std::vector<std::optional<DonutData>> donutsData;
  static std::vector<IconData> iconData;
};

}  // namespace frybloom
