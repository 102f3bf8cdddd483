#include "game/privacy/PrivacyPolicy.h"

#include "game/privacy/PrivacyBottomBar.h"
#include "runtime/display/Stage.h"

namespace frybloom {

void PrivacyPolicy::setUpViewer() {}
void PrivacyPolicy::show(fry::Node* container) {
  if (container && container->stage()) container->stage()->addChild(self());
}
void PrivacyPolicy::hide() { removeFromParent(); }
void PrivacyPolicy::disposeLoading() {}
void PrivacyPolicy::disposeScrolling() {}
void PrivacyPolicy::EUzone(fry::Clip*, double) {}
void PrivacyPolicy::hideBar() {}
void PrivacyPolicy::saveAgree() {}

}  // namespace frybloom
