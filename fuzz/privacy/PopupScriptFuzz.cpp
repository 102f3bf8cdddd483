// Runs the popup script interpreter on arbitrary text, as the consent server could send it:
// the script is parsed, every popup of its group is shown, a few frames pass (the elements'
// per-frame lists run), the settings popup is opened and the text is run as a command list.
// Malformed text must end (no hang) and leave no fault behind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/privacy/CtrlEU.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fry::HeadlessDriver* driver = [] {
    fry::setLogSink([](std::string_view) {});
    return new fry::HeadlessDriver();
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  frybloom::CtrlEU::Hooks hooks;
  hooks.popupSize = [] { return 1.19; };
  hooks.screenSize = [] { return std::pair<double, double>{1280, 768}; };
  hooks.currentYear = [] { return 2030; };
  auto ctrl = frybloom::CtrlEU::create(std::move(hooks));
  driver->stage().addChild(ctrl);
  ctrl->parse(text);
  std::size_t shown = 0;
  const auto group = ctrl->popupGroup();
  for (const auto& popup : group) {
    if (++shown > 8) break;
    ctrl->gotoPopup(popup.key);
    driver->step(2);
    driver->tap({640, 384});
  }
  ctrl->openFromMenu();
  ctrl->parseCmdList(text);
  driver->step();
  ctrl->gotoPopup("game");
  ctrl->removeFromParent();
  return 0;
}
