#include "game/privacy/PrivacyBottomBar.h"

namespace frybloom {

std::shared_ptr<PrivacyBottomBar> PrivacyBottomBar::create() { return fry::make<PrivacyBottomBar>(); }

}  // namespace frybloom
