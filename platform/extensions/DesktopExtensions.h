#pragma once
#include "game/ports/Ports.h"
#include "platform/extensions/DesktopAppRater.h"
#include "platform/extensions/SimulatedAdverts.h"

namespace fry::ext {

// What the desktop's stand-ins need from the program: where the rating service keeps its counters and
// how a store page is opened. Without them counters last one run and no page opens.
struct DesktopHooks {
  DesktopAppRater::CounterStore raterStore;
  DesktopAppRater::OpenLink openLink;
};

// The desktop's extensions: no adverts, no second network, no advertiser id, a rater with its own dialog,
// the publisher's device extension.
frybloom::ports::Ports desktopPorts(const DesktopHooks& hooks = {});
// --simulate-ads: the desktop's, with adverts and the second network of a simulated Android device.
frybloom::ports::Ports simulatedPorts(const SimulatedAdSettings& settings, const DesktopHooks& hooks = {});

// Install them, with the manufacturer string of the device they stand for.
void installDesktop(const DesktopHooks& hooks = {});
void installSimulated(const SimulatedAdSettings& settings, const DesktopHooks& hooks = {});
// Back to the desktop's (tests).
inline void resetExtensions() { installDesktop(); }

}  // namespace fry::ext
