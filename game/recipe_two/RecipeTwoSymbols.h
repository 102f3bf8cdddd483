#pragma once

namespace frybloom {

// The classes of recipe two's scenes and clips, registered for their symbol names.
void registerRecipeTwoSymbols();

}  // namespace frybloom
