#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ports/AdvertiserIdPort.h"
#include "game/ports/AdvertsPort.h"
#include "game/ports/AppRaterPort.h"
#include "game/ports/SecondNetworkPort.h"

namespace frybloom::ports {

class NativeContext;

// The native extensions of this run, installed once by the program's start (app/main.cpp) before the
// game starts; tests install stand-ins. Until then every port is the "not on this device" one.
struct Ports {
  std::shared_ptr<AdvertsExtension> adverts = std::make_shared<NoAdverts>();
  std::shared_ptr<ChartboostPlugin> chartboost = std::make_shared<NoChartboost>();
  std::shared_ptr<AdvertiserIdExtension> advertiserId = std::make_shared<NoAdvertiserId>();
  std::shared_ptr<AppRaterExtension> appRater = std::make_shared<NoAppRater>();
  // Makes a native extension context by its id (see DeviceExtensionPort.h); empty: none on this device.
  std::function<std::shared_ptr<NativeContext>(const std::string& contextId)> nativeContext;
};

inline Ports& installed() {
  static Ports ports;
  return ports;
}
inline void install(Ports p) { installed() = std::move(p); }

}  // namespace frybloom::ports
