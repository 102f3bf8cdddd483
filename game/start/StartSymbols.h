#pragma once

namespace frybloom {

// The start page, its play label and the recipe choice, by their symbol names.
void registerStartSymbols();

}  // namespace frybloom
