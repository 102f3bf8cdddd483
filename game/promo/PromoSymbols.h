#pragma once

namespace frybloom {

// The classes of the cross-promotion clips: the more-games button and the banner slot.
void registerPromoSymbols();

}  // namespace frybloom
