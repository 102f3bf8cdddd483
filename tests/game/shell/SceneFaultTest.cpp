/*
 * Makes the scene of step one fail on purpose and checks what the player gets instead. The fixture
 * registers the faulty class under the name UIStep1, so showing "step1" builds it, and it collects
 * the log for the checks. A failure while building leads to the fallback by itself; one during
 * play does so only after keepPlayingAfterSceneFaults was called, and otherwise reaches whoever
 * steps the driver.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../recipe_one/SceneTestBed.h"
#include "game/shell/SceneFallback.h"
#include "runtime/base/AssetError.h"
#include "runtime/base/Log.h"

namespace frybloom::scene_test {
namespace {

// Stands in for step one: fails while it is built, or a while after it started.
class FaultyScene : public fry::Clip {
 public:
  enum class When { Building, Playing };
  // Static because the library's factory creates the scene without arguments. The value survives
  // from test to test, so each test sets it before show().
  static inline When when = When::Building;
  void onBuilt() override {
    if (when == When::Building) throw fry::AssetError("UIStep1: missing part \"bowl_mc\"");
    // The timer starts once the scene is on stage, so the throw comes out of a timer callback 200
    // ms later, well inside the 500 ms the tests run.
    whenOnStage([this] { setTimeout(200, [] { throw std::runtime_error("the whisk fell off"); }); });
  }
};

class SceneFault : public SceneTest {
 protected:
  SceneFault() {
    previous_ = fry::setLogSink([this](std::string_view line) { log.emplace_back(line); });
    fry::Library::instance().registerClass("UIStep1", [] { return fry::make<FaultyScene>(); });
  }
  // The sink writes into this fixture's log, so it has to be replaced before that vector is
  // destroyed.
  ~SceneFault() override { fry::setLogSink(previous_); }
  bool logged(const std::string& needle) const {
    for (const auto& l : log)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
  // Null unless the scene on show bears the fallback's name; the cast to SceneFallback in the
  // first test rests on that check.
  fry::Node* fallback() const {
    return root->scene() && root->scene()->name() == SceneFallback::NAME ? root->scene() : nullptr;
  }
  std::vector<std::string> log;
  fry::LogSink previous_;
};

TEST_F(SceneFault, ASceneThatCannotBeBuiltShowsTheFallbackAndItsHomeButtonGoesToTheStart) {
  FaultyScene::when = FaultyScene::When::Building;
  show("step1");
  ASSERT_TRUE(fallback());
  EXPECT_TRUE(logged("[Scene] UIStep1 could not be built: UIStep1: missing part \"bowl_mc\""));
  driver.step(1, true);
  snap("scene-fallback");
  auto* home = static_cast<SceneFallback*>(fallback())->homeButton();
  pressAt(fry::HeadlessDriver::centerOf(*home));
  driver.step(2);
  EXPECT_EQ(requested, std::vector<std::string>{"start"});
}

TEST_F(SceneFault, AThrowDuringPlayIsLoggedAndTheSceneMakesWayForTheFallback) {
  FaultyScene::when = FaultyScene::When::Playing;
  keepPlayingAfterSceneFaults(driver.runtime(), *root);
  show("step1");
  // The scene was built without trouble, so it is still in place here; its throw is 200 ms away.
  ASSERT_FALSE(fallback());
  EXPECT_NO_THROW(runMs(500));
  ASSERT_TRUE(fallback());
  EXPECT_TRUE(logged("[Runtime] uncaught in a timer: the whisk fell off"));
  EXPECT_TRUE(logged("[Scene] UIStep1 failed during play: the whisk fell off"));
  EXPECT_NO_THROW(runMs(1000));  // the game goes on
}

TEST_F(SceneFault, WithoutThePolicyAThrowDuringPlayReachesTheDriver) {
  FaultyScene::when = FaultyScene::When::Playing;
  show("step1");
  EXPECT_THROW(runMs(500), std::runtime_error);
}

}  // namespace
}  // namespace frybloom::scene_test
