/*
 * Loads the synthesized WAV folder once for the whole suite and checks the result against a table
 * of expected names, lengths and loop behaviour. The library and its load problems are static, so
 * the tests share one load and only read it. Each test is skipped while the library is empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "runtime/audio/SoundLibrary.h"

// Checks the sounds the build synthesized (target fry_sounds); skipped when they were not built.
namespace fry::audio {
namespace {

struct Expected {
  const char* name;
  double minMs, maxMs;
  bool loops;  // played many times in a row: the end must run into the start without a click
};

const Expected kSounds[] = {
    {"SOUND_BG", 30000, 60000, true}, {"goodsound", 500, 2500, false}, {"click", 20, 200, false},
    {"jiaosound", 2500, 3500, true},  {"didasound", 1500, 2500, true}, {"timesound", 500, 3000, false},
    {"oil", 2000, 6000, true},        {"pensound", 150, 1000, false},
};

class GeneratedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path dir = std::filesystem::path(FRY_GENERATED_ASSETS) / "sounds";
    if (library.names().empty() && std::filesystem::exists(dir)) problems = library.loadFolder(dir);
  }
  void SetUp() override {
    if (library.names().empty()) GTEST_SKIP() << "sounds not generated (build fry_sounds)";
  }
  static inline SoundLibrary library;
  static inline std::vector<std::string> problems;
};

TEST_F(GeneratedSounds, AreExactlyTheOnesTheGamePlaysAndAllLoad) {
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  std::vector<std::string> expected;
  for (const auto& e : kSounds) expected.push_back(e.name);
  // names() is compared as a sorted list, where capitals come before small letters, so SOUND_BG
  // stands first.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(library.names(), expected);
}

TEST_F(GeneratedSounds, HaveTheirLengthsLevelsAndCleanEdges) {
  for (const auto& e : kSounds) {
    SCOPED_TRACE(e.name);
    auto sound = library.find(e.name);
    ASSERT_NE(sound, nullptr);
    EXPECT_GE(sound->lengthMs(), e.minMs);
    EXPECT_LE(sound->lengthMs(), e.maxMs);

    const auto s = sound->samples();
    // Samples are interleaved left and right, so a frame is two floats and n counts frames.
    const std::size_t n = s.size() / 2;
    float peak = 0, largestStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
    for (std::size_t i = 1; i < n; ++i)
      for (int c = 0; c < 2; ++c) largestStep = std::max(largestStep, std::fabs(s[2 * i + c] - s[2 * (i - 1) + c]));
    EXPECT_GT(peak, 0.2f) << "too quiet";
    EXPECT_LE(peak, 0.9f) << "no headroom";

    for (int c = 0; c < 2; ++c) {
      const float first = s[static_cast<std::size_t>(c)], last = s[2 * (n - 1) + static_cast<std::size_t>(c)];
      if (e.loops) {
        // The jump from the last frame back to the first may be no larger than the biggest step
        // within the sound itself, so a noisy sound is allowed a bigger seam than a smooth one.
        EXPECT_LE(std::fabs(first - last), largestStep) << "seam at the loop point";
      } else {
        EXPECT_LT(std::fabs(first), 0.01f) << "starts with a click";
        EXPECT_LT(std::fabs(last), 0.01f) << "stops with a click";
      }
    }
  }
}

}  // namespace
}  // namespace fry::audio
