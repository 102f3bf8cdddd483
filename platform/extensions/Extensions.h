#pragma once
#include <memory>

#include "platform/extensions/AdvertiserIdExtension.h"
#include "runtime/base/Device.h"
#include "platform/extensions/AdvertsExtension.h"
#include "platform/extensions/AppRaterExtension.h"
#include "platform/extensions/ChartboostPlugin.h"

namespace fry::ext {

// The native extensions of this run. Desktop defaults: no adverts, no second network, no advertiser
// id, a rater that counts in memory. The game's start-up picks the simulated ones with --simulate-ads;
// tests put fakes in.
struct Extensions {
  std::shared_ptr<AdvertsExtension> adverts = std::make_shared<UnsupportedAdverts>();
  std::shared_ptr<ChartboostPlugin> chartboost = std::make_shared<DesktopChartboost>();
  std::shared_ptr<AdvertiserIdExtension> advertiserId = std::make_shared<UnavailableAdvertiserId>();
  std::shared_ptr<AppRaterExtension> appRater = std::make_shared<DesktopAppRater>();
  // The platform's manufacturer string ("iOS" in it tells iOS apart).
  std::string manufacturer = fry::device().manufacturer;
};

Extensions& extensions();
// Back to the desktop defaults.
void resetExtensions();

}  // namespace fry::ext
