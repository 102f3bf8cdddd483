/*
 * Drives the root through its ways of changing scenes and checks the timing of each to the frame,
 * at 30 frames a second. A request is a SceneChangedEvent sent from a child sprite: one type fades
 * through black, the other holds a loading screen and may show an advert, while moving the root's
 * frame directly does neither. Tests boot to the start page, clear or attach their records, ask
 * for a scene and step the manual clock.
 */
#include <gtest/gtest.h>

#include "ShellTestBed.h"
#include "game/shell/LevelLoading.h"
#include "game/shell/SceneChangedEvent.h"
#include "platform/extensions/SimulatedAdvertScreen.h"

namespace frybloom::shell_test {
namespace {

// Records the frame count at each fade notification.
struct FadeWatch {
  // Held here for as long as the watch lives, because the registry skips a record whose object is
  // gone.
  std::shared_ptr<ObserverTarget> target = std::make_shared<ObserverTarget>();
  std::vector<std::pair<std::string, std::uint64_t>> heard;
  // The operation keeps the address of this watch and of the runtime, so a watch must stay where
  // it was built and not be copied or moved.
  explicit FadeWatch(fry::Runtime& rt) {
    target->defineOperation("onFade", [this, &rt](const std::string& type, const nlohmann::json& data) {
      EXPECT_TRUE(data.is_object() && data.empty());
      heard.emplace_back(type, rt.frameCount());
    });
    GameData::tweenObserver.addListener(GameData::TWEEN_MIDDLE, {target, "onFade"});
    GameData::tweenObserver.addListener(GameData::TWEEN_COMPLETE, {target, "onFade"});
  }
};

class SceneFlow : public ShellTest {
 protected:
  // A stand-in scene under the root that asks for the next scene the way scenes do.
  fry::Node& requester() {
    // Made on first use, since the root it hangs from exists only after the game has been started.
    if (!requester_) {
      requester_ = fry::make<fry::Sprite>();
      root->addChild(requester_);
    }
    return *requester_;
  }
  void ask(const char* type, const std::string& label) {
    SceneChangedEvent e(type, label);
    // Sent on the child and not on the root, so the request arrives only because the event
    // bubbles.
    requester().dispatch(e);
  }
  std::shared_ptr<fry::Sprite> requester_;
};

TEST_F(SceneFlow, EventCopiesKeepTypeLabelAndFlags) {
  SceneChangedEvent e(SceneChangedEvent::LEVEL_CHANGED, "step9");
  EXPECT_TRUE(e.bubbles());
  EXPECT_FALSE(e.cancelable());
  auto copy = e.clone();
  auto* c = dynamic_cast<SceneChangedEvent*>(copy.get());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->type(), "level changed");
  EXPECT_EQ(c->label, "step9");
  EXPECT_TRUE(c->bubbles());
}

TEST_F(SceneFlow, FadeSwitchesAtHalfASecondAndEndsAfterOnePointOneSeconds) {
  bootToStart();
  FadeWatch watch(driver.runtime());
  auto start = driver.runtime().frameCount();
  ask(SceneChangedEvent::SCENE_CHANGED, "choise");
  fry::Node* overlay = root->transitionOverlay();
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->visible());
  // The overlay has to be the topmost child, or parts of the screen would stay visible through the
  // fade.
  EXPECT_EQ(root->getChildIndex(overlay), root->numChildren() - 1);
  EXPECT_EQ(root->nextLabel, "choise");

  // 14 frames are 466.7 ms, one frame short of the switch, so the old scene must still be there.
  driver.step(14);
  EXPECT_EQ(root->currentLabel(), "start");
  EXPECT_GT(overlay->alpha(), 0.9);  // exponential ease-out is nearly black early
  driver.step();  // 0.5 s
  EXPECT_EQ(root->currentLabel(), "choise");
  EXPECT_NEAR(overlay->alpha(), 1, 1e-9);
  driver.step(3);  // the 0.1 s of black
  EXPECT_NEAR(overlay->alpha(), 1, 1e-9);
  // 15 + 3 frames have passed and these bring the count to 32; the 33rd ends the fade, as 33 / 30
  // = 1.1 s.
  driver.step(14);
  EXPECT_TRUE(overlay->visible());
  driver.step();  // 1.1 s
  EXPECT_FALSE(overlay->visible());
  ASSERT_EQ(watch.heard.size(), 2u);
  EXPECT_EQ(watch.heard[0].first, GameData::TWEEN_MIDDLE);
  // Heard inside the frame: the count is the frames before it.
  EXPECT_EQ(watch.heard[0].second - start + 1, 15u);
  EXPECT_EQ(watch.heard[1].first, GameData::TWEEN_COMPLETE);
  EXPECT_EQ(watch.heard[1].second - start + 1, 33u);
}

TEST_F(SceneFlow, TheSceneOfEachFrameIsBuiltWhenItExistsAndEveryLabelIsSafe) {
  bootToStart();
  EXPECT_EQ(root->sceneSymbolOf(2), "UIStartPage");
  ASSERT_TRUE(root->scene());
  EXPECT_EQ(root->scene()->name(), "scene");
  // The scene lies beneath every other child, so the loading screen and the fade overlay can cover
  // it.
  EXPECT_EQ(root->getChildIndex(root->scene()), 0);
  EXPECT_DOUBLE_EQ(root->scene()->x(), 640);
  const char* labels[] = {"start", "choise", "step1", "step3", "step5", "step7", "step9", "game1", "game2",
                          "game3", "game4", "game5", "game6", "game7", "game8", "show"};
  for (const char* l : labels) {
    ASSERT_NO_THROW(root->gotoAndStop(l)) << l;
    driver.step(4);  // scenes finish setting up (the start page's picker takes 0.1 s)
    std::string sym = root->sceneSymbolOf(root->currentFrame());
    EXPECT_FALSE(sym.empty()) << l;
    // Each label names a symbol, but a scene appears only if the library has that symbol. The
    // comparison works both ways: no scene may be missing, and none may appear without a symbol.
    EXPECT_EQ(root->scene() != nullptr, fry::Library::instance().has(sym)) << l;
  }
  ask(SceneChangedEvent::SCENE_CHANGED, "no such scene");
  // 40 frames are more than the 33 of a whole fade, so a switch that was merely late would show.
  // The root stays on "show", the last label of the loop.
  driver.step(40);
  EXPECT_EQ(root->currentLabel(), "show");
  EXPECT_TRUE(logged("unknown label \"no such scene\""));
}

TEST_F(SceneFlow, FrameAdvanceGoesToTheUnlabelledStepWithoutAFade) {
  bootToStart();
  const std::pair<const char*, const char*> steps[] = {
      {"step1", "UIStep2"}, {"step3", "UIStep4"}, {"step5", "UIStep6"}, {"step7", "UIStep8"}};
  for (auto [label, next] : steps) {
    root->gotoAndStop(label);
    int f = root->currentFrame();
    // The frame after each of these steps has no label, so it cannot be asked for by name and is
    // reached only by advancing.
    root->nextFrame();
    EXPECT_EQ(root->currentFrame(), f + 1);
    EXPECT_EQ(root->currentFrameLabel(), "");
    EXPECT_EQ(root->sceneSymbolOf(root->currentFrame()), next);
    EXPECT_FALSE(root->transitionOverlay()->visible());
    EXPECT_FALSE(root->isPlaying());
  }
}

TEST_F(SceneFlow, LevelChangeWithoutAdvertsHoldsTheLoadingScreenFourSecondsAndKeepsTheSound) {
  bootToStart();
  root->gotoAndStop("step7");
  root->nextFrame();
  // Drops what start-up itself asked of sound, so the empty list checked at the end speaks for the
  // level change alone.
  sound.calls.clear();
  FadeWatch watch(driver.runtime());
  ask(SceneChangedEvent::LEVEL_CHANGED, "step9");
  auto* loading = root->child<LevelLoading>("loadingBar_mc");
  ASSERT_TRUE(loading);
  EXPECT_TRUE(loading->visible());
  EXPECT_TRUE(loading->getChildByName("wait_mc")->visible());
  EXPECT_FALSE(loading->getChildByName("play_mc")->visible());
  EXPECT_EQ(loading->labelname, "step9");
  // 119 frames are 3966.7 ms, so the root is still on frame 11, the unlabelled one after step7;
  // the 120th frame completes the 4000 ms.
  driver.step(119);
  EXPECT_EQ(root->currentFrame(), 11);
  EXPECT_TRUE(loading->visible());
  driver.step();  // 4000 ms
  EXPECT_EQ(root->currentLabel(), "step9");
  EXPECT_FALSE(loading->visible());
  EXPECT_FALSE(loading->getChildByName("wait_mc")->visible());
  EXPECT_TRUE(sound.calls.empty());
  // A level change does not go through the fade, so neither of its notifications is sent.
  EXPECT_TRUE(watch.heard.empty());
  EXPECT_FALSE(root->transitionOverlay()->visible());
}

TEST_F(SceneFlow, LevelChangeWhoseAdvertFailsRestoresSoundAtTheFailureAndStillWaits) {
  // Both settings must be in place before the boot, because start() reads them when it builds the
  // simulated networks.
  Settings::instance().set("SIM_AD_FAIL", "1");
  Settings::instance().set("SIM_AD_LOAD_MS", "100");
  bootToStart(true);
  root->gotoAndStop("game8");
  sound.calls.clear();
  ask(SceneChangedEvent::LEVEL_CHANGED, "step9");
  EXPECT_TRUE(root->preloaderActive);
  // Sound is silenced as soon as the advert is requested, before it is known whether one will
  // appear.
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll"}));
  // 200 ms cover the 100 ms load and its failure. Sound comes back then, but the label changes
  // only when the 3800 ms below complete the 4000.
  driver.stepMs(200);
  EXPECT_FALSE(root->preloaderActive);
  EXPECT_EQ(sound.count("play"), 1);  // the toggle shows music on
  EXPECT_EQ(root->currentLabel(), "game8");
  driver.stepMs(3800);
  EXPECT_EQ(root->currentLabel(), "step9");
  EXPECT_EQ(sound.count("play"), 1);
}

TEST_F(SceneFlow, LevelChangeShowsALoadedAdvertAndGoesOnAfterItsClose) {
  Settings::instance().set("SIM_AD_LOAD_MS", "500");
  bootToStart(true);
  driver.stepMs(8000);  // the advert loaded by the preload, and 7 s since start-up
  root->gotoAndStop("step7");
  root->nextFrame();
  ask(SceneChangedEvent::LEVEL_CHANGED, "step9");
  // The extra 40 ms are a little more than one frame of 33.3 ms, so the advert is already up when
  // the stage is searched.
  driver.stepMs(3000 + 40);  // a loaded advert is shown 3 s after the call
  auto* ad = driver.stage().getChildByName(fry::ext::SimulatedAdvertScreen::NAME);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(root->preloaderActive);
  driver.deactivate();  // the advert took the screen: no resume panel
  driver.step();
  // preloaderActive is still true here, and losing the focus to the advert must not be taken for
  // the player leaving the game.
  EXPECT_FALSE(root->leaveui->resumeOn);
  driver.activate();
  driver.stepMs(2000);
  EXPECT_EQ(root->currentLabel(), "step9");  // 4000 ms passed while the advert was up
  auto* close = static_cast<fry::ext::SimulatedAdvertScreen*>(ad)->closeButton();
  driver.tap(fry::HeadlessDriver::centerOf(*close));
  // The flag outlasts the change of scene: it is cleared by closing the advert, not by the loading
  // screen's end.
  EXPECT_FALSE(root->preloaderActive);
  EXPECT_FALSE(driver.stage().getChildByName(fry::ext::SimulatedAdvertScreen::NAME));
  EXPECT_EQ(AdMobAsV3::interstialShowedUp, 1);
}

}  // namespace
}  // namespace frybloom::shell_test
