/*
 * Tests a player that makes no sound but keeps a log and works out positions and ends from given
 * lengths and a clock. Time moves by advance() or comes from a clock function, so each result can
 * be computed exactly. Ends are logged at the moment they fall due, even if the clock jumps far
 * past it, and wait for collectEnded or an EndedWatch. Stopping a channel first cancels its
 * waiting end.
 */
#include <gtest/gtest.h>

#include "runtime/audio/EndedWatch.h"
#include "runtime/audio/RecordingPlayer.h"

namespace fry::audio {
namespace {

class Recording : public ::testing::Test {
 protected:
  // Name and length in milliseconds, which the positions and end times below are computed from.
  RecordingPlayer player{{{"oil", 4000}, {"click", 80}, {"SOUND_BG", 32000}}};
  using Lines = std::vector<std::string>;
};

TEST_F(Recording, LogsPlaysStopsAndEndsAgainstTheClock) {
  player.advance(100);
  Channel oil = player.play("oil", 0, 1000);
  player.advance(50);
  Channel click = player.play("click", 20);
  player.advance(300);
  EXPECT_EQ(player.collectEnded(), std::vector<Channel>{click});
  player.stop(oil);
  player.stopAll();
  // The click starts at 150 with 60 of its 80 ms left, so its end is logged at 210 although the
  // clock went straight to 450. The oil has then played 350 ms since 100.
  EXPECT_EQ(player.describe(), (Lines{"100 play oil #1 from 0 x1000", "150 play click #2 from 20 x0",
                                      "210 end click #2", "450 stop oil #1 at 350", "450 stopAll"}));
}

TEST_F(Recording, PositionWrapsOnRepeatsAtTheOffsetAndStopsAtTheEnd) {
  Channel c = player.play("click", 30, 3);  // 50 ms per play
  struct Step {
    double advance, position;
    bool playing;
  };
  // The time since the start runs 10, 55, 105, 149, 150, 1150. At 55 the second play is 5 ms in,
  // so the position is 30 + 5 = 35. At 150 all three plays are over and the position stays at 80.
  for (const Step s : {Step{10, 40, true}, Step{45, 35, true}, Step{50, 35, true}, Step{44, 79, true},
                       Step{1, 80, false}, Step{1000, 80, false}}) {
    player.advance(s.advance);
    EXPECT_DOUBLE_EQ(player.positionMs(c), s.position) << player.nowMs();
    EXPECT_EQ(player.isPlaying(c), s.playing) << player.nowMs();
  }
  EXPECT_EQ(player.describe().back(), "150 end click #1");
}

TEST_F(Recording, UnknownSoundsAreLoggedWithAnEmptyChannel) {
  Channel c = player.play("nothing");
  EXPECT_FALSE(c);
  EXPECT_EQ(player.describe(), Lines{"0 play nothing #- from 0 x0"});
}

TEST_F(Recording, StopCancelsAnUncollectedEndAndStopAllCancelsThemAll) {
  Channel a = player.play("click");
  Channel b = player.play("click");
  player.advance(100);
  player.stop(a);
  EXPECT_EQ(player.collectEnded(), std::vector<Channel>{b});
  player.play("click");
  player.advance(100);
  player.stopAll();
  EXPECT_TRUE(player.collectEnded().empty());
}

TEST_F(Recording, EndsComeInTheOrderTheyHappenedEvenWhenPolledLate) {
  // Only 10 ms of the music are left, so it ends before the 80 ms click though both are collected
  // at 5000.
  Channel music = player.play("SOUND_BG", 31990);
  Channel click = player.play("click");
  player.advance(5000);
  EXPECT_EQ(player.collectEnded(), (std::vector<Channel>{music, click}));
  EXPECT_EQ(player.describe()[2], "10 end SOUND_BG #1");
}

TEST_F(Recording, FollowsAGivenClock) {
  double appMs = 1000;
  player.setClock([&] { return appMs; });
  Channel c = player.play("click");
  // The clock function is read again on each query, so changing the variable is enough to move
  // time.
  appMs = 1040;
  EXPECT_DOUBLE_EQ(player.positionMs(c), 40);
  EXPECT_EQ(player.playingNames(), Lines{"click"});
}

TEST_F(Recording, VolumesAreLoggedAndClamped) {
  Channel c = player.play("oil");
  player.setVolume(c, 1.5);
  player.setMasterVolume(0.25);
  EXPECT_EQ(player.volume(c), 1.0);
  EXPECT_EQ(player.masterVolume(), 0.25);
  EXPECT_EQ(player.describe(), (Lines{"0 play oil #1 from 0 x0", "0 volume oil #1 1", "0 master 0.25"}));
}

TEST_F(Recording, EndedWatchRunsEachCallbackOnceAndLetsItWatchAgain) {
  EndedWatch watch(player);
  int restarts = 0;
  std::function<void()> restart;
  Channel music;
  // The callback registers a new channel while poll() is still running callbacks. The new sound
  // has not ended yet, so the second poll below finds nothing.
  restart = [&] {
    ++restarts;
    music = player.play("SOUND_BG");
    watch.watch(music, restart);
  };
  music = player.play("SOUND_BG");
  watch.watch(music, restart);
  Channel click = player.play("click");
  watch.watch(click, [&] { ADD_FAILURE() << "unwatched channel called back"; });
  watch.unwatch(click);

  player.advance(32000);
  // The click has ended too, but it is no longer watched and does not count.
  EXPECT_EQ(watch.poll(), 1);
  EXPECT_EQ(watch.poll(), 0);
  player.advance(32000);
  EXPECT_EQ(watch.poll(), 1);
  EXPECT_EQ(restarts, 2);
  EXPECT_TRUE(watch.watching(music));

  // A stopped channel reports no end, so its callback stays silent however long the clock runs.
  player.stop(music);
  player.advance(32000);
  EXPECT_EQ(watch.poll(), 0);
}

}  // namespace
}  // namespace fry::audio
