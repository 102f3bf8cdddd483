/*
 * Shows the "choise" scene on a stepped clock and checks it at set moments: the entrance of two
 * cards and a title, the hover marker, and the pick. The entrance and the hover have plain tests,
 * while two parameterised suites run the pick with each card, once during the entrance and once
 * after it. Each test shows the scene first, because all the expected positions depend on the
 * milliseconds run since then. The pick tests compare `requested` with a one-entry list, so a pick
 * that asked for its label twice would fail.
 */
#include "game/start/RecipeChoice.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

class RecipeChoice : public SceneTest {
 protected:
  元件40_270& choice() const { return sceneAs<元件40_270>(); }
  // Ends at 1600 ms, the same moment (500 + 600 + 500) at which the first test finds both cards at
  // rest and presses taken. The snapshot comes before any time has run.
  void enter() {
    show("choise");
    snap("choice-00-before-entrance");
    runMs(1600);
  }
  // The finger comes over a card (that is what a touch does before its press).
  void hover(const std::string& card) {
    driver.move(centre(card));
    driver.step();
  }
  // True for a filter of any kind; the hover test looks at the glow's own values.
  bool glows(const std::string& card) const { return !part(card).filters().empty(); }
};

TEST_F(RecipeChoice, CardsSlideInFromBothSidesAndTheTitleGrowsAfterThem) {
  show("choise");
  ASSERT_EQ(scene().symbolName(), "元件40_270");
  EXPECT_TRUE(offStage(box("bc1")));
  EXPECT_TRUE(offStage(box("bc2")));
  EXPECT_FALSE(part("mov").visible());
  EXPECT_EQ(part("tm").scaleX(), 0);
  runMs(500);
  snap("choice-01-cards-entering");
  runMs(600);
  EXPECT_GT(part("tm").scaleX(), 0);
  snap("choice-02-title-growing");
  runMs(500);
  EXPECT_DOUBLE_EQ(part("bc1").x(), -252);
  EXPECT_DOUBLE_EQ(part("bc2").x(), 273);
  EXPECT_DOUBLE_EQ(part("bc1").scaleX(), 1);
  EXPECT_DOUBLE_EQ(part("tm").scaleY(), 1);
  for (const char* p : {"bc1", "bc2", "tm"}) EXPECT_TRUE(fullyOnStage(box(p))) << p;
  EXPECT_TRUE(choice().takingPresses());
  snap("choice-03-waiting");
}

// The first card leans 30 past its place, squeezes, and settles; the second follows 0.2 s later.
TEST_F(RecipeChoice, EachCardOvershootsSqueezesAndSettles) {
  show("choise");
  runMs(1000);
  // The card comes from the left, so past its place means further right: -252 + 30 = -222.
  EXPECT_NEAR(part("bc1").x(), -252 + 30, 1e-6);
  // With 0.2 of the slide still to go, an ease-out is short of its end by 830 * 0.2 * 0.2 = 33.2,
  // so the card is at 243 + 33.2 = 276.2. The full 830 puts its start at 1073, which is 800
  // outside its place.
  EXPECT_NEAR(part("bc2").x(), 273 - 30 + 830 * 0.2 * 0.2, 1e-6) << "quadratic ease-out, 0.2 s behind";
  runMs(200);
  // At 1200 ms the first card is at its tightest squeeze while the second only now reaches its
  // lean at 243.
  EXPECT_NEAR(part("bc1").scaleX(), 0.8, 1e-6);
  EXPECT_NEAR(part("bc2").x(), 273 - 30, 1e-6);
}

struct EarlyPress {
  const char* card;
  const char* other;
  double atMs;  // after the choice shows: sliding in, or squeezing as it stops
  int id;
  const char* label;
};

class RecipeChoiceEarlyPress : public RecipeChoice, public ::testing::WithParamInterface<EarlyPress> {};

// A child taps the first card that shows: taken while the cards come in, and the pick's motion starts
// from where the card is; no later press or the rest of the entrance undoes it.
TEST_P(RecipeChoiceEarlyPress, APressWhileTheCardsComeInPicksThatCard) {
  const EarlyPress& p = GetParam();
  show("choise");
  runMs(p.atMs);
  EXPECT_TRUE(choice().takingPresses());
  snap(std::string("choice-08-early-press-") + p.card);
  tapOn(p.card);
  EXPECT_EQ(choice().nowID, p.id);
  // Pressing the other card checks that the first pick stands, even though the entrance had not
  // finished.
  tapOn(p.other);
  EXPECT_EQ(choice().nowID, p.id);
  runMs(250);
  snap(std::string("choice-09-early-pick-") + p.card);
  runMs(300);
  EXPECT_DOUBLE_EQ(part(p.card).x(), 0);
  EXPECT_DOUBLE_EQ(part(p.card).scaleX(), 1.8);
  EXPECT_TRUE(offStage(box(p.other)));
  // Left alone, the title is already growing at 1100 ms. The "bc1" case looks at 1150 ms or later,
  // so an entrance that still ran would show up here.
  EXPECT_EQ(part("tm").scaleX(), 0);
  EXPECT_EQ(requested, std::vector<std::string>{p.label});
}

// At 600 ms the first card is still sliding, as it leans furthest at 1000 ms. At 1300 ms the
// second has been at its lean since 1200 ms and is squeezing.
INSTANTIATE_TEST_SUITE_P(Cards, RecipeChoiceEarlyPress,
                         ::testing::Values(EarlyPress{"bc1", "bc2", 600, 1, "step1"},
                                           EarlyPress{"bc2", "bc1", 1300, 2, "game1"}),
                         [](const auto& info) { return std::string(info.param.card); });

TEST_F(RecipeChoice, TheCardUnderTheFingerShowsTheMarkerAndGlows) {
  enter();
  hover("bc2");
  EXPECT_TRUE(part("mov").visible());
  EXPECT_DOUBLE_EQ(part("mov").x(), 273);
  EXPECT_TRUE(glows("bc2"));
  EXPECT_FALSE(glows("bc1"));
  const fry::Filter& f = part("bc2").filters().front();
  EXPECT_EQ(f.glow, (fry::GlowFilter{0xFFFFFF, 1, 20, 20, 3, false}));
  snap("choice-04-over-card2");
  // Going straight from card to card must move the marker and take the glow off the card that was
  // left.
  hover("bc1");
  EXPECT_DOUBLE_EQ(part("mov").x(), -252);
  EXPECT_TRUE(glows("bc1"));
  EXPECT_FALSE(glows("bc2"));
  snap("choice-05-over-card1");
}

struct Pick {
  const char* card;
  const char* other;
  int id;
  const char* label;
  // Where the unpicked card ends: 800 outwards from its resting x, so 273 + 800 = 1073 on the
  // right and -252 - 800 = -1052 on the left.
  double otherOut;
};

class RecipeChoicePick : public RecipeChoice, public ::testing::WithParamInterface<Pick> {};

TEST_P(RecipeChoicePick, ThePressedCardGrowsToTheCentreAndTheOtherLeaves) {
  const Pick& p = GetParam();
  // Cleared so that the check at the end proves the pick wrote the id to the root.
  root->ID = 0;
  enter();
  // Fetched before the tap, because the pick moves this node out of the scene and into the card.
  fry::Node& marker = part("mov");
  tapOn(p.card);
  EXPECT_EQ(choice().nowID, p.id);
  EXPECT_FALSE(choice().takingPresses());
  EXPECT_EQ(marker.parent(), &part(p.card));
  EXPECT_TRUE(marker.visible());
  // Now measured inside the card, so 0 replaces the card's own x that the marker had while
  // hovering.
  EXPECT_EQ(marker.x(), 0);
  // The last child is drawn on top, so the growing card covers everything else in the scene.
  EXPECT_EQ(scene().getChildAt(scene().numChildren() - 1), &part(p.card));
  auto clicks = soundEvents("click");
  ASSERT_FALSE(clicks.empty());
  EXPECT_EQ(SoundPlayControl::gamseSound(), "click");
  tapOn(p.other);
  EXPECT_EQ(choice().nowID, p.id) << "the other card cannot be picked any more";
  runMs(250);
  snap(std::string("choice-06-picked-") + p.card);
  runMs(300);
  EXPECT_DOUBLE_EQ(part(p.card).x(), 0);
  EXPECT_DOUBLE_EQ(part(p.card).scaleX(), 1.8);
  EXPECT_DOUBLE_EQ(part(p.card).scaleY(), 1.8);
  EXPECT_TRUE(fullyOnStage(box(std::string(p.card) + ".card")));
  EXPECT_DOUBLE_EQ(part(p.other).x(), p.otherOut);
  EXPECT_TRUE(offStage(box(p.other)));
  EXPECT_EQ(part("tm").scaleX(), 0);
  EXPECT_EQ(root->ID, p.id);
  EXPECT_EQ(requested, std::vector<std::string>{p.label});
  snap(std::string("choice-07-grown-") + p.card);
}

INSTANTIATE_TEST_SUITE_P(Cards, RecipeChoicePick,
                         ::testing::Values(Pick{"bc1", "bc2", 1, "step1", 273 + 800},
                                           Pick{"bc2", "bc1", 2, "game1", -252 - 800}),
                         [](const auto& info) { return std::string(info.param.card); });

}  // namespace
}  // namespace frybloom::scene_test
