// A headless run holds its clock to the wall clock only while requests are in flight. The waits
// are handed to a recorder instead of sleeping.
#include <gtest/gtest.h>

#include "platform/headless/WallClockWhileWaiting.h"

namespace fry {
namespace {

using namespace std::chrono_literals;
using Clock = WallClockWhileWaiting::Clock;

TEST(WallClockWhileWaiting, WaitsOutTheGameTimeAheadOnlyWhileRequestsAreInFlight) {
  std::size_t inFlight = 0;
  std::vector<Clock::duration> waits;
  WallClockWhileWaiting pacing([&] { return inFlight; }, [&](Clock::duration d) { waits.push_back(d); });

  pacing.beforeFrame(0);
  pacing.beforeFrame(5000);  // nothing in flight: the clock races
  EXPECT_TRUE(waits.empty());

  inFlight = 1;
  pacing.beforeFrame(6000);  // the request began: nothing to wait for yet
  EXPECT_TRUE(waits.empty());
  pacing.beforeFrame(6000 + 1000.0 / 30);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_GT(waits[0], 30ms);
  EXPECT_LE(waits[0], 34ms);
  pacing.beforeFrame(11000);  // five game seconds since the request began
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_GT(waits[1], 4900ms);  // the recorder did not sleep, so nearly all of it is still ahead
  EXPECT_LE(waits[1], 5000ms);

  inFlight = 0;
  pacing.beforeFrame(20000);
  inFlight = 2;
  pacing.beforeFrame(20100);  // a new wait starts from here, not from the first one
  EXPECT_EQ(waits.size(), 2u);
}

}  // namespace
}  // namespace fry
