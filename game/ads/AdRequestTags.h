#pragma once
#include <functional>
#include <string>

#include "game/ports/AdvertsPort.h"

namespace frybloom {

// The consent answers an ad request is shaped from.
struct AdConsentAnswers {
  std::string contentRating;  // "" keeps the rating used before
  bool coppa = true;
  bool coppaEU = true;
};

// Builds one request: the rating adopted when given (kept in `currentRating` for the next request), then at
// most one tag: under the age of consent (COPPA-EU) before child-directed (COPPA). Each step is logged.
ports::AdRequest buildAdRequest(const AdConsentAnswers& answers, std::string& currentRating,
                                const std::function<void(const std::string&)>& log);

}  // namespace frybloom
