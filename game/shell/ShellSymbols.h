#pragma once

namespace frybloom {

// The shell's classes for their library symbols: the root, the loading screen, the leave dialog.
void registerShellSymbols();

}  // namespace frybloom
