#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/autoplay/TouchTargets.h"
#include "runtime/display/Stage.h"

namespace fry::test {

// Every button `screen` shows now is at least a fingertip (48 px) across and down where a finger reaches
// it, apart from the exceptions the touch-target report keeps.
inline void expectFingertipTargets(Stage& stage, const std::string& screen) {
  for (const auto& t : autoplay::TouchTargets::smallNow(stage, screen))
    if (!t.keptBecause) ADD_FAILURE() << screen << ": " << t.part << " is " << t.w << " x " << t.h << " px";
}

}  // namespace fry::test
