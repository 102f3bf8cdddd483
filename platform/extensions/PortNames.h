#pragma once
#include "game/ports/AdvertiserIdPort.h"
#include "game/ports/AdvertsPort.h"
#include "game/ports/AppRaterPort.h"
#include "game/ports/SecondNetworkPort.h"

// The stand-ins here implement the game's ports under their own names.
namespace fry::ext {
using frybloom::ports::AdRequest;
using frybloom::ports::AdvertiserIdExtension;
using frybloom::ports::AdvertsExtension;
using frybloom::ports::AppRaterExtension;
using frybloom::ports::BannerHandlers;
using frybloom::ports::BannerView;
using frybloom::ports::ChartboostPlugin;
using frybloom::ports::FullScreenAdHandlers;
using frybloom::ports::Interstitial;
using frybloom::ports::RewardedVideo;
}  // namespace fry::ext
