/*
 * Assembles the ports for a desktop run and installs them. simulatedPorts() starts from the
 * desktopPorts() set and adds simulated adverts and Chartboost, so the rater and native context
 * are the same in both. Each install function then sets the device's manufacturer.
 */
#include "platform/extensions/DesktopExtensions.h"

#include "platform/extensions/DesktopKorvantContext.h"
#include "runtime/base/Device.h"

namespace fry::ext {

frybloom::ports::Ports desktopPorts(const DesktopHooks& hooks) {
  frybloom::ports::Ports p;
  // The rater reads its store while being built, so the hooks must be ready before this call.
  p.appRater = std::make_shared<DesktopAppRater>(hooks.raterStore, hooks.openLink);
  p.nativeContext = createNativeContext;
  return p;
}

frybloom::ports::Ports simulatedPorts(const SimulatedAdSettings& settings, const DesktopHooks& hooks) {
  frybloom::ports::Ports p = desktopPorts(hooks);
  p.adverts = std::make_shared<SimulatedAdverts>(settings);
  p.chartboost = std::make_shared<SimulatedChartboost>(settings);
  return p;
}

void installDesktop(const DesktopHooks& hooks) {
  frybloom::ports::install(desktopPorts(hooks));
  device().manufacturer = systemDeviceFacts().manufacturer;
}

void installSimulated(const SimulatedAdSettings& settings, const DesktopHooks& hooks) {
  frybloom::ports::install(simulatedPorts(settings, hooks));
  device().manufacturer = "Android (simulated)";
}

}  // namespace fry::ext
