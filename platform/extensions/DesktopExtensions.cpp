#include "platform/extensions/DesktopExtensions.h"

#include "platform/extensions/DesktopAppRater.h"
#include "platform/extensions/DesktopKorvantContext.h"
#include "runtime/base/Device.h"

namespace fry::ext {

frybloom::ports::Ports desktopPorts() {
  frybloom::ports::Ports p;
  p.appRater = std::make_shared<DesktopAppRater>();
  p.nativeContext = createNativeContext;
  return p;
}

frybloom::ports::Ports simulatedPorts(const SimulatedAdSettings& settings) {
  frybloom::ports::Ports p = desktopPorts();
  p.adverts = std::make_shared<SimulatedAdverts>(settings);
  p.chartboost = std::make_shared<SimulatedChartboost>(settings);
  return p;
}

void installDesktop() {
  frybloom::ports::install(desktopPorts());
  device().manufacturer = systemDeviceFacts().manufacturer;
}

void installSimulated(const SimulatedAdSettings& settings) {
  frybloom::ports::install(simulatedPorts(settings));
  device().manufacturer = "Android (simulated)";
}

}  // namespace fry::ext
