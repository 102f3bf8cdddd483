/*
 * Turns the consent answers into one ad request, carrying the content rating over between calls
 * through the caller's string.
 */
#include "game/ads/AdRequestTags.h"

namespace frybloom {

ports::AdRequest buildAdRequest(const AdConsentAnswers& answers, std::string& currentRating,
                                const std::function<void(const std::string&)>& log) {
  if (!answers.contentRating.empty() && answers.contentRating != currentRating) currentRating = answers.contentRating;
  log("Content Rating : " + currentRating);
  ports::AdRequest r;
  r.maxAdContentRating = currentRating;
  // With both answers true, as AdConsentAnswers starts out, only underAgeOfConsent is set.
  if (answers.coppaEU) {
    r.underAgeOfConsent = true;
    log("COPPA EU served");
  } else if (answers.coppa) {
    r.childDirected = true;
    log("COPPA served");
  } else {
    log("IBA served");
  }
  return r;
}

}  // namespace frybloom
