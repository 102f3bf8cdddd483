#pragma once
#include <string>
#include <vector>

namespace fry {
class Clip;
}

namespace fry::autoplay {

// The name of the scene the root shows: its frame label; "boot" for the boot frame; the frame right after
// "stepN" (N = 1, 3, 5, 7) is "step" N+1, which the timeline leaves unlabelled; any other unlabelled frame is the
// label before it with "+offset".
std::string sceneNameOf(const Clip& root);

// The scenes of one recipe in the order a player meets them, from the boot frame to the show page.
const std::vector<std::string>& recipeRoute(int recipe);

}  // namespace fry::autoplay
