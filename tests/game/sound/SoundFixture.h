/*
 * Gives the sound tests a player that records instead of sounding, driven by the same clock as the
 * frames. The sound service and controllers are shared by the whole process, so they are reset
 * before and after each test. Tests move time with runTo() and compare lines(), or read log for
 * messages.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/sound/SoundCtrl.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "game/shell/sound/SoundService.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/audio/RecordingPlayer.h"
#include "runtime/base/Log.h"

namespace frybloom::testing {

// A fresh run with silent, recorded sound on the runtime's clock; 25 frames a second keep the
// frame times exact.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    player.setClock([this] { return driver.runtime().now(); });
    SoundService::instance().attach(&player);
    SoundCtrl::resetForTests();
    SoundPlayControl::resetForTests();
    previousSink_ = fry::setLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  // This body runs before the members are destroyed, so the service lets go of the player and the
  // log sink, which captures this object, is replaced while both still exist.
  ~SoundTest() override {
    SoundCtrl::resetForTests();
    SoundPlayControl::resetForTests();
    SoundService::instance().attach(nullptr);
    fry::setLogSink(previousSink_);
  }

  // Steps frames until the clock reads `ms`.
  void runTo(double ms) {
    while (driver.runtime().now() + 1e-6 < ms) driver.step();
  }
  std::vector<std::string> lines() const { return player.describe(); }
  // The log from entry `from` on.
  std::vector<std::string> linesFrom(std::size_t from) const {
    auto all = lines();
    // An index past the end gives an empty list.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }

  // At 25 frames a second a step is 40 ms, so runTo(100) stops at 120.
  fry::HeadlessDriver driver{25};
  fry::audio::RecordingPlayer player{{{"SOUND_BG", 32000},
                                      {"goodsound", 1600},
                                      {"click", 80},
                                      {"jiaosound", 3000},
                                      {"didasound", 2000},
                                      {"timesound", 2000},
                                      {"oil", 4000},
                                      {"pensound", 450}}};
  std::vector<std::string> log;
  using Lines = std::vector<std::string>;

 private:
  fry::LogSink previousSink_;
};

}  // namespace frybloom::testing
