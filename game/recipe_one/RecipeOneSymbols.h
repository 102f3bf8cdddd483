#pragma once

namespace frybloom {

// Recipe one's step scenes and the stirring area, by their symbol names.
void registerRecipeOneSymbols();

}  // namespace frybloom
