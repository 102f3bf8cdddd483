// Random hands on the whole game: whatever they do, the game neither crashes nor trips a check.
#include <gtest/gtest.h>

#include "tests/e2e/GameRun.h"

namespace frybloom::e2e {
namespace {

class Monkey : public ::testing::TestWithParam<unsigned> {};

TEST_P(Monkey, PlaysForItsTimeWithoutACrash) {
  GameRun run = GameRun::start({"--monkey", std::to_string(GetParam()), "--seconds", "90", "--simulate-ads"});
  ASSERT_FALSE(run.timedOut) << run.stderrText;
  EXPECT_EQ(run.status, 0) << run.stderrText;
  // Sanitizer reports do not always end the process.
  EXPECT_FALSE(run.saidAnywhere("runtime error:")) << run.stderrText;
  EXPECT_FALSE(run.saidAnywhere("AddressSanitizer")) << run.stderrText;
  EXPECT_TRUE(run.saidAnywhere("monkey " + std::to_string(GetParam()) + ": ")) << run.stderrText;
  ASSERT_TRUE(run.report.contains("game_seconds"));
  EXPECT_NEAR(run.report["game_seconds"].get<double>(), 90, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 2u, 7u));

}  // namespace
}  // namespace frybloom::e2e
