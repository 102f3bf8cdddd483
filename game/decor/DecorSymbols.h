#pragma once

namespace frybloom {

// The decoration step, the show page and the album.
void registerDecorSymbols();

}  // namespace frybloom
