#pragma once
#include "game/ports/Ports.h"
#include "platform/extensions/SimulatedAdverts.h"

namespace fry::ext {

// The desktop's extensions: no adverts, no second network, no advertiser id, a rater that counts in
// memory, the publisher's device extension.
frybloom::ports::Ports desktopPorts();
// --simulate-ads: the desktop's, with adverts and the second network of a simulated Android device.
frybloom::ports::Ports simulatedPorts(const SimulatedAdSettings& settings);

// Install them, with the manufacturer string of the device they stand for.
void installDesktop();
void installSimulated(const SimulatedAdSettings& settings);
// Back to the desktop's (tests).
inline void resetExtensions() { installDesktop(); }

}  // namespace fry::ext
