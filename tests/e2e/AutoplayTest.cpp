// The game played by its own bot, from the boot frame as far as the scenes are built.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "game/GameSymbols.h"
#include "runtime/assets/Library.h"
#include "tests/e2e/GameRun.h"

namespace frybloom::e2e {
namespace {

namespace fs = std::filesystem;

// The scene graph, boot frame to show page: label and the class that plays it.
struct Stop {
  const char* scene;
  const char* cls;
};
const std::vector<Stop> kRecipeOne{
    {"boot", "MainApp"},  {"start", "UIStartPage"}, {"choise", "元件40_270"}, {"step1", "UIStep1"},
    {"step2", "UIStep2"}, {"step3", "UIStep3"},     {"step4", "UIStep4"},     {"step5", "UIStep5"},
    {"step6", "UIStep6"}, {"step7", "UIStep7"},     {"step8", "UIStep8"},     {"step9", "UIStep9"},
    {"show", "UIShowPage"}};

// The route up to the first scene whose class is not built yet (that one included: the bot must get
// into it to have played the one before), or the whole route.
std::vector<std::string> builtRoute() {
  registerGameSymbols();
  std::vector<std::string> route;
  for (const auto& s : kRecipeOne) {
    route.push_back(s.scene);
    if (!fry::Library::instance().hasClass(s.cls)) break;
  }
  return route;
}

std::vector<std::string> autoplayArgs(const std::vector<std::string>& route) {
  std::vector<std::string> a{"--autoplay", "--recipe", "1"};
  if (route.back() != "show") a.insert(a.end(), {"--until", route.back()});
  return a;
}

void expectRoute(const GameRun& run, const std::vector<std::string>& route) {
  ASSERT_FALSE(run.timedOut) << run.stderrText;
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.scenes(), route) << run.stderrText;
}

TEST(Autoplay, RecipeOneEntersTheBuiltScenesInTheOrderOfTheSceneGraph) {
  auto route = builtRoute();
  ASSERT_GE(route.size(), 2u);
  GameRun run = GameRun::start(autoplayArgs(route));
  expectRoute(run, route);
  // Every arrow stood on the drawing of what it pointed at, with nothing drawn over it there, and every
  // button was at least a fingertip across and down.
  EXPECT_FALSE(run.saidAnywhere("arrow off its target")) << run.stderrText;
  EXPECT_FALSE(run.saidAnywhere("touch target under 48 px")) << run.stderrText;
}

TEST(Autoplay, RecipeOneWithSimulatedAdverts) {
  auto route = builtRoute();
  auto args = autoplayArgs(route);
  fs::path board = runsFolder() / "storyboard-with-adverts";
  // With the services the second network is consented to, and its interstitial opens with the show page.
  args.insert(args.end(), {"--simulate-ads", "--with-services", "--storyboard", board.string()});
  // Long enough on the start page for its advert (none shows in the first 7 s of a run).
  GameRun run = GameRun::start(args, {"FRYBLOOM_AUTOPLAY_START_WAIT=5000"});
  expectRoute(run, route);
  EXPECT_TRUE(run.saidAnywhere("close the advert")) << run.stderrText;
  // A scene that opens under an advert (the show page does) is pictured after the advert, not as it.
  std::vector<std::string> shots;
  for (const auto& e : fs::directory_iterator(board)) shots.push_back(e.path().filename().string());
  std::sort(shots.begin(), shots.end());
  for (auto& name : shots) name = name.substr(5);  // without its number
  auto advert = std::find(shots.begin(), shots.end(), "show-advert.png");
  ASSERT_NE(advert, shots.end()) << "no advert on the show page";
  EXPECT_NE(std::find(advert, shots.end(), "show.png"), shots.end()) << "the show page was pictured as its advert";
}

// The shipped consent forms from the local services, answered by a parent for themselves and for a child.
class ConsentForms : public ::testing::TestWithParam<const char*> {};

TEST_P(ConsentForms, AreAnsweredAndTheGameStarts) {
  GameRun run = GameRun::start({"--autoplay", "--with-services", "--until", "start"},
                               {std::string("FRYBLOOM_AUTOPLAY_AGE=") + GetParam()});
  ASSERT_FALSE(run.timedOut) << run.stderrText;
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.saidAnywhere("consent form: age keypad")) << run.stderrText;
  if (std::string(GetParam()) == "8") {
    EXPECT_TRUE(run.saidAnywhere("consent form: answer ")) << "the parental check was not met";
  }
  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"boot", "start"}));
  EXPECT_FALSE(run.saidAnywhere("touch target under 48 px")) << run.stderrText;
}

INSTANTIATE_TEST_SUITE_P(Ages, ConsentForms, ::testing::Values("36", "8"));

TEST(Autoplay, StoryboardHasTheScenesInOrderAndAContactSheet) {
  fs::path board = runsFolder() / "storyboard";
  GameRun run = GameRun::start({"--autoplay", "--until", "step1", "--storyboard", board.string()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(board)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "0001-boot.png");
  EXPECT_EQ(names[1], "0002-start.png");
  EXPECT_EQ(names[2], "0003-choise.png");
  EXPECT_EQ(names.back(), "contact-sheet.png");
  // The more-games screen the bot looked at has its buttons a fingertip large.
  EXPECT_FALSE(run.saidAnywhere("touch target under 48 px")) << run.stderrText;
  // The report lists the files it wrote.
  ASSERT_TRUE(run.report.contains("files"));
  EXPECT_EQ(run.report["files"].size(), names.size());

  cairo_surface_t* sheet = cairo_image_surface_create_from_png((board / "contact-sheet.png").c_str());
  ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
  EXPECT_GT(cairo_image_surface_get_width(sheet), 1000);
  cairo_surface_destroy(sheet);
  cairo_surface_t* shot = cairo_image_surface_create_from_png((board / names[1]).c_str());
  EXPECT_EQ(cairo_image_surface_get_width(shot), 1280);
  EXPECT_EQ(cairo_image_surface_get_height(shot), 768);
  cairo_surface_destroy(shot);
}

// An interstitial leaves a black cover for a moment after it closes; the next scene's picture waits for it.
TEST(Autoplay, TheScenePictureAfterAnAdvertShowsTheSceneNotTheAdvertsCover) {
  fs::path board = runsFolder() / "storyboard-after-advert";
  GameRun run = GameRun::start({"--autoplay", "--simulate-ads", "--until", "step1", "--storyboard", board.string()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_TRUE(run.saidAnywhere("close the advert")) << run.stderrText;
  fs::path choice;
  for (const auto& e : fs::directory_iterator(board))
    if (e.path().filename().string().ends_with("-choise.png")) choice = e.path();
  ASSERT_FALSE(choice.empty());
  cairo_surface_t* shot = cairo_image_surface_create_from_png(choice.c_str());
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(shot);
  int w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
  int stride = cairo_image_surface_get_stride(shot);
  long dark = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) dark += (row[x] & 0xffffff) < 0x101010;
  }
  cairo_surface_destroy(shot);
  EXPECT_LT(dark, long(w) * h / 10) << choice << " is mostly black";
}

TEST(Autoplay, ReportHasGameAndFrameTimesPerScene) {
  GameRun run = GameRun::start({"--autoplay", "--until", "step1"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_TRUE(run.report.contains("per_scene"));
  std::vector<std::string> labels;
  for (const auto& s : run.report["per_scene"]) {
    labels.push_back(s["label"]);
    if (s["label"] == "step1") continue;  // entered on the last frame
    EXPECT_GT(s["game_ms"].get<double>(), 0) << s.dump();
    for (const char* q : {"p50", "p99", "max"}) EXPECT_TRUE(s["frame_ms"][q].is_number()) << s.dump();
    EXPECT_LE(s["frame_ms"]["p50"].get<double>(), s["frame_ms"]["p99"].get<double>());
    EXPECT_LE(s["frame_ms"]["p99"].get<double>(), s["frame_ms"]["max"].get<double>());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"boot", "start", "choise", "step1"}));
}

TEST(Autoplay, PlaysRecipeTwoInItsSceneOrderUpToTheDecorationStep) {
  GameRun run = GameRun::start({"--autoplay", "--recipe", "2", "--until", "step9", "--seconds", "400"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.saidAnywhere("stir round wan.jiaoban")) << run.stderrText;
  EXPECT_TRUE(run.saidAnywhere("cut along the line")) << run.stderrText;
  EXPECT_TRUE(run.saidAnywhere(
      "scenes entered: boot start choise game1 game2 game3 game4 game5 game6 game7 game8 step9"))
      << run.stderrText;
  EXPECT_FALSE(run.saidAnywhere("arrow off its target")) << run.stderrText;
  EXPECT_FALSE(run.saidAnywhere("touch target under 48 px")) << run.stderrText;
}

TEST(Autoplay, GivesUpWithTheSceneAndStateWhenNothingMovesOn) {
  // Recipe two is not all built yet: a scene that never moves on stops the run.
  GameRun run = GameRun::start({"--autoplay", "--recipe", "2", "--seconds", "200"});
  ASSERT_FALSE(run.timedOut);
  if (run.status == 0) GTEST_SKIP() << "recipe two plays through";
  EXPECT_EQ(run.status, 3) << run.stderrText;
  EXPECT_TRUE(run.saidAnywhere("autoplay: gave up: nothing moved on for 30 s of game time in scene \""))
      << run.stderrText;
}

}  // namespace
}  // namespace frybloom::e2e
