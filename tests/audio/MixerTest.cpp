/*
 * Drives the mixer by hand: a test plays, stops or sets volumes, then mixes a block and compares
 * the samples with values worked out from known sounds. Time moves only when a block is mixed, so
 * block sizes decide exactly which frame is reached and when an end is reported. Ends wait inside
 * the mixer until collectEnded takes them. The last test is different: it mixes on a second thread
 * while the first one plays, stops and collects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "tests/audio/MixerFixture.h"

namespace fry::audio::testing {
namespace {

TEST_F(MixerTest, PlaysFromTheOffsetAndReportsPosition) {
  Channel c = mixer.play("ramp", 50);
  ASSERT_TRUE(c);
  EXPECT_TRUE(mixer.isPlaying(c));
  EXPECT_DOUBLE_EQ(mixer.positionMs(c), 50.0);  // before the audio thread has seen it

  // 50 ms at 44100 Hz is frame 2205, and 441 more frames are 10 ms, which gives the 60 ms below.
  auto out = left(441);
  EXPECT_EQ(out.front(), rampValue(2205));
  EXPECT_EQ(out.back(), rampValue(2205 + 440));
  EXPECT_DOUBLE_EQ(mixer.positionMs(c), 60.0);
}

TEST_F(MixerTest, RightSideIsItsOwnChannel) {
  mixer.play("ramp", 10);
  // Two stereo frames, so indexes 0 and 1 are frame 441 left and right, and 3 is the right side of
  // frame 442.
  std::vector<float> buf(4);
  mixer.mix(buf.data(), 2);
  EXPECT_EQ(buf[0], rampValue(441));
  EXPECT_EQ(buf[1], -rampValue(441));
  EXPECT_EQ(buf[3], -rampValue(442));
}

// 90 ms is frame 3969 of 4410, which leaves 441 frames. Each repeat must start again there and not
// at frame 0, and the end is reported after the third play only.
TEST_F(MixerTest, RepeatsRestartAtTheOffsetThenEndOnce) {
  Channel c = mixer.play("ramp", 90, 3);  // 441 frames per play
  auto out = left(441 * 3 + 10);
  for (int play = 0; play < 3; ++play) {
    EXPECT_EQ(out[441 * play], rampValue(3969)) << "play " << play;
    EXPECT_EQ(out[441 * play + 440], rampValue(4409)) << "play " << play;
  }
  EXPECT_EQ(out[441 * 3], 0.0f);
  EXPECT_FALSE(mixer.isPlaying(c));
  EXPECT_EQ(mixer.collectEnded(), std::vector<Channel>{c});
  EXPECT_TRUE(mixer.collectEnded().empty());
  EXPECT_DOUBLE_EQ(mixer.positionMs(c), 100.0);
}

TEST_F(MixerTest, ZeroAndOneRepeatBothPlayOnce) {
  // Collecting the end in each round leaves the queue empty, so the next round can expect just its
  // own channel.
  for (int repeats : {0, 1, -5}) {
    Channel c = mixer.play("ramp", 0, repeats);
    auto out = left(kRampFrames + 1);
    EXPECT_EQ(out[kRampFrames - 1], rampValue(kRampFrames - 1)) << repeats;
    EXPECT_EQ(out[kRampFrames], 0.0f) << repeats;
    EXPECT_EQ(mixer.collectEnded(), std::vector<Channel>{c}) << repeats;
  }
}

TEST_F(MixerTest, EndIsReportedInTheBlockThatReachesIt) {
  // The first block stops one frame short of the end and the second holds only the last frame,
  // which pins the report to the block that plays it.
  Channel c = mixer.play("ramp");
  left(kRampFrames - 1);
  EXPECT_TRUE(mixer.collectEnded().empty());
  EXPECT_TRUE(mixer.isPlaying(c));
  left(1);
  EXPECT_EQ(mixer.collectEnded(), std::vector<Channel>{c});
}

// From 20 ms (frame 882) a play lasts 3528 frames, so four take 14112. The 20000 frames compared
// cover three restarts, the end and the silence after it, and most of these fall in the middle of
// a block for some sizes.
TEST_F(MixerTest, BlockSizeDoesNotChangeTheResult) {
  auto render = [&](std::size_t block) {
    SoundLibrary lib;
    lib.add("ramp", makeRamp());
    Mixer m(lib, noFade());
    m.play("ramp", 20, 4);
    std::vector<float> all;
    std::vector<float> buf(block * 2);
    while (all.size() < 2 * 20000) {
      m.mix(buf.data(), block);
      all.insert(all.end(), buf.begin(), buf.end());
    }
    // The last block can run past 20000 frames, so the surplus is cut before comparing.
    all.resize(2 * 20000);
    return all;
  };
  const auto reference = render(20000);
  for (std::size_t block : {1u, 7u, 441u, 1024u}) EXPECT_EQ(render(block), reference) << "block " << block;
}

TEST_F(MixerTest, StopSilencesAtOnceKeepsPositionAndReportsNoEnd) {
  Channel c = mixer.play("ramp");
  left(441);
  mixer.stop(c);
  EXPECT_FALSE(mixer.isPlaying(c));
  EXPECT_DOUBLE_EQ(mixer.positionMs(c), 10.0);
  auto out = left(kRampFrames);
  for (float s : out) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(mixer.collectEnded().empty());
  EXPECT_DOUBLE_EQ(mixer.positionMs(c), 10.0);
}

TEST_F(MixerTest, StopCancelsAnEndNotYetCollected) {
  Channel c = mixer.play("ramp");
  left(kRampFrames);
  // The sound has already run out here, but its end is still queued. A stop has to remove it, or
  // the caller would hear of an end for a channel it has given up.
  mixer.stop(c);
  EXPECT_TRUE(mixer.collectEnded().empty());
}

TEST_F(MixerTest, StopBeforeTheAudioThreadSawThePlayIsSilent) {
  // Default options are used here in place of the fixture's zero fade. The sound is a constant
  // 0.25, so even one frame of a fade-out would show up as a nonzero sample.
  MixerOptions fading;
  Mixer m(library, fading);
  Channel c = m.play("quarter");
  m.stop(c);
  std::vector<float> buf(512);
  m.mix(buf.data(), 256);
  for (float s : buf) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(m.collectEnded().empty());
}

TEST(MixerFade, ACutSoundFadesOutWithinTheFadeTime) {
  SoundLibrary lib;
  lib.add("quarter", makeConstant(0.25f, 44100));
  MixerOptions o;
  o.stopFadeFrames = 100;
  Mixer m(lib, o);
  Channel c = m.play("quarter");
  std::vector<float> buf(2 * 200);
  m.mix(buf.data(), 10);
  m.stop(c);
  m.mix(buf.data(), 200);
  // The fade starts from full level on the first frame after the stop, falls on every frame up to
  // 99 and is exactly zero from frame 100 on.
  EXPECT_FLOAT_EQ(buf[0], 0.25f);
  for (int i = 1; i < 100; ++i) ASSERT_LT(buf[2 * i], buf[2 * (i - 1)]) << i;
  for (int i = 100; i < 200; ++i) ASSERT_EQ(buf[2 * i], 0.0f) << i;
  EXPECT_TRUE(m.collectEnded().empty());
}

TEST_F(MixerTest, SoundsOnSeparateChannelsAddUp) {
  mixer.play("quarter");
  mixer.play("tenth");
  EXPECT_FLOAT_EQ(left(1)[0], 0.35f);
}

// The game's channels play one sound at a time: the old one is stopped and the new one starts
// in the same block, with no gap and no overlap.
TEST_F(MixerTest, ANewSoundOnABusyChannelReplacesTheOldOne) {
  Channel first = mixer.play("quarter", 0, 100);
  left(100);
  mixer.stop(first);
  Channel second = mixer.play("ramp", 30);
  auto out = left(10);
  // 30 ms is frame 1323. Exact equality shows that nothing of the old 0.25 is mixed in, though it
  // had many repeats left.
  EXPECT_EQ(out[0], rampValue(1323));
  EXPECT_EQ(out[9], rampValue(1332));
  EXPECT_FALSE(mixer.isPlaying(first));
  EXPECT_TRUE(mixer.isPlaying(second));
  EXPECT_NE(first, second);
}

TEST_F(MixerTest, StopAllSilencesEverythingWithoutEndsAndLaterPlaysWork) {
  Channel a = mixer.play("quarter");
  Channel b = mixer.play("ramp");
  left(kRampFrames);  // b ends here, uncollected
  mixer.stopAll();
  EXPECT_FALSE(mixer.isPlaying(a));
  for (float s : left(1000)) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(mixer.collectEnded().empty());
  // Stopping keeps the place each channel had reached, so this position is still readable.
  EXPECT_NE(mixer.positionMs(a), 0.0);
  (void)b;

  Channel c = mixer.play("tenth");
  EXPECT_FLOAT_EQ(left(1)[0], 0.1f);
  EXPECT_TRUE(mixer.isPlaying(c));
}

// One pair of volumes and the resulting sample. Values outside 0 to 1 count as the nearest limit:
// channel 3 still gives 0.8 and channel -1 gives silence, while 0.5 and 0.5 give 0.8 * 0.25 = 0.2.
struct VolumeCase {
  double channel;
  double master;
  float expected;  // for the 0.8 sound
};

class MixerVolume : public MixerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MixerVolume, ChannelTimesMasterClamped) {
  const auto p = GetParam();
  Channel c = mixer.play("loud");
  mixer.setVolume(c, p.channel);
  mixer.setMasterVolume(p.master);
  EXPECT_FLOAT_EQ(left(1)[0], p.expected);
  EXPECT_DOUBLE_EQ(mixer.masterVolume(), std::clamp(p.master, 0.0, 1.0));
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerVolume,
                         ::testing::Values(VolumeCase{1, 1, 0.8f}, VolumeCase{0.5, 1, 0.4f},
                                           VolumeCase{1, 0.5, 0.4f}, VolumeCase{0.5, 0.5, 0.2f},
                                           VolumeCase{0, 1, 0.0f}, VolumeCase{3, 1, 0.8f},
                                           VolumeCase{-1, 1, 0.0f}, VolumeCase{1, 2, 0.8f}));

TEST_F(MixerTest, VolumeChangesTheNextBlockAndOnlyThatChannel) {
  Channel a = mixer.play("quarter");
  mixer.play("tenth");
  EXPECT_FLOAT_EQ(left(1)[0], 0.35f);
  mixer.setVolume(a, 0.0);
  EXPECT_FLOAT_EQ(left(1)[0], 0.1f);
}

TEST_F(MixerTest, MasterVolumeCarriesOverToNewPlays) {
  mixer.setMasterVolume(0.5);
  mixer.play("quarter");
  EXPECT_FLOAT_EQ(left(1)[0], 0.125f);
}

TEST_F(MixerTest, Int16OutputRoundsAndClips) {
  mixer.play("loud");
  mixer.play("loud");
  mixer.play("quarter", 0);
  std::vector<std::int16_t> buf(2 * 5000);  // larger than one scratch block
  mixer.mix(buf.data(), 5000);
  // The three sounds add up to 1.85, which must stop at the largest 16-bit value and not wrap
  // round to a negative one.
  EXPECT_EQ(buf[0], 32767);
  // The right sample of the last frame, so the later part of a long request is checked too.
  EXPECT_EQ(buf[2 * 4999 + 1], 32767);

  mixer.stopAll();
  mixer.play("quarter");
  mixer.mix(buf.data(), 1);
  // The product is 8191.75, so cutting off the fraction would give 8191.
  EXPECT_EQ(buf[0], 8192);  // 0.25 * 32767 rounded
}

TEST_F(MixerTest, FloatOutputIsClampedToUnity) {
  mixer.play("loud");
  mixer.play("loud");
  EXPECT_EQ(left(1)[0], 1.0f);
}

TEST_F(MixerTest, UnknownSoundGivesAnEmptyChannelThatIsHarmless) {
  Channel none = mixer.play("no such sound");
  EXPECT_FALSE(none);
  mixer.stop(none);
  mixer.setVolume(none, 0.5);
  EXPECT_FALSE(mixer.isPlaying(none));
  EXPECT_EQ(mixer.positionMs(none), 0.0);
}

TEST_F(MixerTest, AnOffsetAtOrPastTheEndEndsAtOnce) {
  // The offset lies 400 ms past the end, so there is nothing to repeat. The ten plays must come to
  // one end and no sound.
  Channel c = mixer.play("ramp", 500, 10);
  EXPECT_EQ(left(10)[0], 0.0f);
  EXPECT_EQ(mixer.collectEnded(), std::vector<Channel>{c});
}

TEST(MixerVoices, WhenAllVoicesAreBusyTheNewSoundEndsUnheard) {
  SoundLibrary lib;
  lib.add("quarter", makeConstant(0.25f, 44100));
  MixerOptions o;
  o.maxVoices = 2;
  o.stopFadeFrames = 0;
  Mixer m(lib, o);
  m.play("quarter");
  m.play("quarter");
  Channel third = m.play("quarter");
  std::vector<float> buf(2);
  m.mix(buf.data(), 1);
  // Only the two voices in use are heard. The third channel still reports an end, so code waiting
  // for it is not left hanging.
  EXPECT_FLOAT_EQ(buf[0], 0.5f);
  EXPECT_EQ(m.collectEnded(), std::vector<Channel>{third});
}

TEST(MixerVoices, FinishedChannelsAreForgottenAfterAWhileButPlayingOnesAreNot) {
  SoundLibrary lib;
  lib.add("quarter", makeConstant(0.25f, 100));
  Mixer m(lib);
  Channel music = m.play("quarter", 0, 1000000);
  Channel first = m.play("quarter");
  m.stop(first);
  // A thousand more channels come and go while the music runs on with its million repeats, so
  // clearing out old channels must go by whether they have finished and not by age alone.
  for (int i = 0; i < 1000; ++i) m.stop(m.play("quarter"));
  std::vector<float> buf(2 * 50);
  m.mix(buf.data(), 50);
  EXPECT_TRUE(m.isPlaying(music));
  EXPECT_DOUBLE_EQ(m.positionMs(music), framesToMs(50));
  EXPECT_EQ(m.positionMs(first), 0.0);
}

// The audio thread mixes while the UI thread plays, stops and polls: a stopped channel never
// reports an end, none reports twice, and every other one ends.
TEST(MixerThreads, UiAndAudioThreadsTogether) {
  SoundLibrary lib;
  // One play is half a mixed block. With one to three repeats, some channels end inside their
  // first block and others run over into the next.
  lib.add("short", makeConstant(0.01f, 64));
  Mixer m(lib);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> buf(2 * 128);
    while (!done.load()) m.mix(buf.data(), 128);
  });
  // Only this thread touches the three sets; the mixer is the only object both threads use besides
  // the done flag.
  std::set<std::uint64_t> open, stopped, ended;
  auto collect = [&] {
    for (Channel c : m.collectEnded()) {
      EXPECT_EQ(stopped.count(c.id), 0u) << c.id;
      // The insert fails if the id is already there, which catches an end reported twice.
      EXPECT_TRUE(ended.insert(c.id).second) << c.id;
      open.erase(c.id);
    }
  };
  for (int i = 0; i < 3000; ++i) {
    Channel c = m.play("short", 0, 1 + i % 3);
    open.insert(c.id);
    if (i % 4 == 0) {
      m.stop(c);
      open.erase(c.id);
      stopped.insert(c.id);
    }
    if (i % 500 == 250) {
      m.stopAll();
      // Some of the open channels may have ended already without being collected. They count as
      // stopped as well, so stopAll has to drop those waiting ends.
      stopped.insert(open.begin(), open.end());
      open.clear();
    }
    collect();
  }
  // The last plays still need a few blocks to finish. The deadline turns an end that never comes
  // into a failed check instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!open.empty() && std::chrono::steady_clock::now() < deadline) {
    collect();
    std::this_thread::yield();
  }
  // The flag must be set before the join, since the audio thread loops until it sees it.
  done = true;
  audio.join();
  EXPECT_TRUE(open.empty()) << open.size() << " never ended";
  EXPECT_FALSE(ended.empty());
}

}  // namespace
}  // namespace fry::audio::testing
