/*
 * Makes its clip act as one button and passes clicks to the MainApp it finds, if any.
 */
#include "game/promo/MoreGamesButton.h"

#include "game/shell/MainApp.h"

namespace frybloom {

void Symbol1_444::onBuilt() {
  addFrameScript(1, [this] {
    setButtonMode(true);
    setMouseChildren(false);
  });
  listen(*this, fry::ev::CLICK, [this](fry::Event& e) {
    if (auto* root = MainApp::of(*this)) root->btnLinkHandler(e);
  });
}

}  // namespace frybloom
