/*
 * Checks how consent answers become the tags on an advert request. The table calls buildAdRequest
 * directly: the rating in use goes in as a variable that the call updates, so a given rating
 * replaces it and an empty one leaves it alone. The fixture test then drives the whole controller
 * and reads back the requests its fake interstitial recorded, to show that the answers are read at
 * each load. The last test pins the tags' text form.
 */
#include <gtest/gtest.h>

#include "AdsTestBed.h"
#include "game/ads/AdRequestTags.h"

namespace frybloom::ads_test {
namespace {

TEST(AdRequestTags, AtMostOneTagAndTheRatingKeptWhenNoneIsGiven) {
  struct Case {
    const char* rating;
    bool coppa, coppaEU;
    const char* before;
    const char* rating_after;
    bool under, child;
    const char* logLine;
  } cases[] = {
      {"", false, false, "T", "T", false, false, "IBA served"},
      {"G", false, false, "T", "G", false, false, "IBA served"},
      {"", false, false, "PG", "PG", false, false, "IBA served"},  // "" keeps what was used before
      {"MA", true, false, "T", "MA", false, true, "COPPA served"},
      {"", false, true, "T", "T", true, false, "COPPA EU served"},
      {"G", true, true, "T", "G", true, false, "COPPA EU served"},  // both: only under age of consent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rating) + " coppa " + std::to_string(c.coppa) + " eu " + std::to_string(c.coppaEU));
    std::string current = c.before;
    std::vector<std::string> lines;
    ports::AdRequest r = buildAdRequest({c.rating, c.coppa, c.coppaEU}, current, [&](const std::string& l) {
      lines.push_back(l);
    });
    EXPECT_EQ(r.maxAdContentRating, c.rating_after);
    EXPECT_EQ(current, c.rating_after);
    EXPECT_EQ(r.underAgeOfConsent, c.under);
    EXPECT_EQ(r.childDirected, c.child);
    // The whole log is compared, so exactly two lines must come, the rating first. For "MA" with
    // coppa set they are "Content Rating : MA" and "COPPA served".
    EXPECT_EQ(lines, (std::vector<std::string>{std::string("Content Rating : ") + c.rating_after, c.logLine}));
  }
}

class RequestFromConsent : public AdsTest {};

TEST_F(RequestFromConsent, EveryLoadReadsTheAnswersAfreshAndAnEmptyRatingKeepsThePreviousOne) {
  make();
  ASSERT_EQ(inter().requests.size(), 1u);  // the preload
  EXPECT_EQ(inter().requests[0].maxAdContentRating, "T");
  EXPECT_FALSE(inter().requests[0].childDirected || inter().requests[0].underAgeOfConsent);

  consent->values["str_content_rating"] = "G";
  consent->values["int_coppa"] = 1;
  inter().fail(3);
  ads->loadInterstitialAd(false, 0, true);
  consent->values["str_content_rating"] = "";
  consent->values.erase("int_coppa_eu");  // missing counts as COPPA-EU
  inter().fail(3);
  ads->loadInterstitialAd(false, 0, true);

  ASSERT_EQ(inter().requests.size(), 3u);
  EXPECT_EQ(inter().requests[1].maxAdContentRating, "G");
  EXPECT_TRUE(inter().requests[1].childDirected);
  EXPECT_FALSE(inter().requests[1].underAgeOfConsent);
  // The answer was empty for this load, so "G" carries over from the load before it. int_coppa is
  // still 1, but the missing EU answer wins and the child-directed tag goes off.
  EXPECT_EQ(inter().requests[2].maxAdContentRating, "G");
  EXPECT_TRUE(inter().requests[2].underAgeOfConsent);
  EXPECT_FALSE(inter().requests[2].childDirected);
  EXPECT_TRUE(logged("[AdMob] COPPA EU served"));
}

TEST(AdRequestTags, TheTesterReadsTheTagsInOneLine) {
  // The fields are rating, under age of consent, child-directed; the text names the last two the
  // other way round.
  ports::AdRequest r{"PG", true, false};
  EXPECT_EQ(ports::describeTags(r), "max rating PG | child-directed no | under age of consent yes");
}

}  // namespace
}  // namespace frybloom::ads_test
