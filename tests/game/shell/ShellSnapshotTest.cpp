/*
 * Walks the shell through its screens and saves a picture of each, mainly for a person to look at.
 * The first test follows one run from start-up through a fade and a level change to the resume and
 * leave panels, so each picture depends on the steps before it. The second shows the simulated
 * advert alone and also checks which touches close it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ShellTestBed.h"
#include "game/shell/SceneChangedEvent.h"
#include "game/ports/Ports.h"
#include "platform/extensions/FixedAdvertiserId.h"
#include "platform/extensions/SimulatedAdvertScreen.h"
#include "runtime/input/PointerEvent.h"

namespace frybloom::shell_test {
namespace {

// Pictures of the shell's screens, for looking at: build/shell-snapshots/*.png.
class ShellSnapshots : public ShellTest {
 protected:
  std::string file(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(FRY_BINARY_DIR) / "shell-snapshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
  }
  void snap(const std::string& name) { EXPECT_TRUE(driver.snapshot(file(name))) << name; }
};

TEST_F(ShellSnapshots, BootLoadingFadeAndDialogs) {
  auto id = std::make_shared<fry::ext::FixedAdvertiserId>(std::nullopt, false);
  // Installed before start(), so that start-up waits for this id; it replies only when answer() is
  // called, which leaves time to picture the waiting state.
  frybloom::ports::installed().advertiserId = id;
  consentGiven();
  start();
  driver.step(12, true);
  snap("boot-waiting");
  id->answer();
  driver.step(31, true);
  snap("boot-bar-half");
  ASSERT_GT(stepUntilFrame(2), 0);
  driver.step(20, true);
  snap("start-page");

  SceneChangedEvent e(SceneChangedEvent::SCENE_CHANGED, "choise");
  root->dispatch(e);
  driver.step(3, true);
  snap("fade-in");
  // 3 + 13 = 16 frames, or 0.53 s, fall in the black stretch between 0.5 and 0.6 s.
  driver.step(13, true);
  snap("fade-black");
  driver.step(30, true);
  snap("choise");

  SceneChangedEvent level(SceneChangedEvent::LEVEL_CHANGED, "step9");
  root->dispatch(level);
  driver.step(10, true);
  snap("level-loading");
  // Runs past the 4 seconds of the loading screen, so it is gone before the root is sent back to
  // the start page.
  driver.stepMs(4000, true);

  root->gotoAndStop("start");
  driver.step(10, true);
  driver.deactivate();
  driver.step(2, true);
  snap("resume-panel");
  driver.activate();
  driver.key(fry::key::BACK);
  driver.step(2, true);
  snap("leave-panel");
}

TEST_F(ShellSnapshots, SimulatedAdvert) {
  bootToStart(true);
  auto ad = fry::ext::SimulatedAdvertScreen::create("interstitial ca-app-pub-4817365029184736/7391046825", true);
  bool closed = false;
  ad->onClose = [&] { closed = true; };
  ad->showOnStage();
  driver.step(1, true);
  snap("simulated-advert");
  // The middle of the 1280 by 768 screen, away from the close button.
  driver.tap({640, 384});  // the advert takes every touch; only its buttons act
  EXPECT_FALSE(closed);
  driver.tap(fry::HeadlessDriver::centerOf(*ad->closeButton()));
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace frybloom::shell_test
