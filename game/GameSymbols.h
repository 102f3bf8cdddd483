#pragma once

namespace frybloom {

// Registers every C++ class that gives a library symbol its behaviour, and the text and sound factories
// of the library. The one place where symbol names meet classes.
void registerGameSymbols();

}  // namespace frybloom
