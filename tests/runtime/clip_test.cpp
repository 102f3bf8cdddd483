/*
 * Tests timeline clips and the library that builds them from symbol definitions: frame scripts,
 * children that come and go with frames, and the errors for bad assets. The library is one shared
 * instance, so a symbol added or a class registered in one test is still there in the next. For
 * that reason the added symbols have names of their own, and the test that registers a class for
 * "Demo" sets a plain Clip again at its end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/base/AssetError.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"

using namespace fry;

namespace {
// Loads the same assets before each test. Repeating this is allowed because a file loaded again
// replaces its own symbols.
struct Fixture : ::testing::Test {
  HeadlessDriver d;
  void SetUp() override { loadAssets(std::string(FRY_TEST_FIXTURES) + "/assets"); }
};

class ScriptedDemo : public Clip {
 public:
  std::vector<std::string> log;
  // Scripts can be tied to a frame number or to a label. The one for frame 1 still runs during the
  // build, although it is added only here.
  void onBuilt() override {
    addFrameScript(1, [this] { log.push_back("f1"); });
    addFrameScript("middle", [this] { log.push_back("middle"); });
  }
};
}  // namespace

TEST_F(Fixture, TimelineScriptsLabelsAndWrap) {
  std::vector<fry::Handle> keep;
  Library::instance().registerClass("Demo", [] { return make<ScriptedDemo>(); });
  auto clip = Library::instance().createAs<ScriptedDemo>("Demo");
  d.stage().addChild(clip);
  EXPECT_EQ(clip->log, (std::vector<std::string>{"f1"}));  // frame 1 runs when built
  int middles = 0;
  // An event sent by the timeline, spelled with a capital, and separate from the script on the
  // label "middle".
  keep.push_back(clip->on("Middle", [&](Event&) { ++middles; }));
  // Nine steps from frame 1 lead to frame 10.
  d.step(9);
  EXPECT_EQ(clip->currentFrame(), 10);
  EXPECT_EQ(clip->currentLabel(), "middle");
  EXPECT_EQ(middles, 1);
  // Twelve steps from frame 10 would reach 22, so standing at 20 shows that the stop held.
  d.step(12);  // frame 20 stops the clip
  EXPECT_EQ(clip->currentFrame(), 20);
  EXPECT_FALSE(clip->isPlaying());
  clip->gotoAndPlay(1);  // sent back to frame 1: its script runs again
  EXPECT_EQ(clip->log.back(), "f1");
  EXPECT_THROW(clip->gotoAndStop("nowhere"), AssetError);
  // Other tests create "Demo" too and must not get the scripted class.
  Library::instance().registerClass("Demo", [] { return make<Clip>(); });
}

TEST_F(Fixture, ChildrenComeAndGoWithFramesAndTweenBetweenKeys) {
  auto clip = Library::instance().create("Demo");
  d.stage().addChild(clip);
  // Frame 6 lies between two keys, so the x of 50 is worked out by the tween.
  clip->gotoAndStop(6);
  Node* dot = clip->getChildByName("dot_mc");
  ASSERT_NE(dot, nullptr);
  EXPECT_NEAR(dot->x(), 50, 1e-9);
  clip->gotoAndStop(16);
  EXPECT_EQ(clip->getChildByName("dot_mc"), nullptr);
  EXPECT_NE(clip->getChildByName("bar"), nullptr);
  // A jump backwards has to bring back a child that a later frame had removed.
  clip->gotoAndStop(1);
  EXPECT_NE(clip->getChildByName("dot_mc"), nullptr);
}

TEST_F(Fixture, MissingSymbolOrPictureNamesIt) {
  try {
    Library::instance().create("NoSuchSymbol");
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("NoSuchSymbol"), std::string::npos);
  }
  // Parsing and adding succeed even though the picture does not exist; the error comes only when
  // the symbol is created.
  SymbolDef broken = parseSymbol(nlohmann::json::parse(
      R"({"name":"Broken","layers":[{"keys":[{"frame":1,"items":[{"name":"p","picture":"gone.svg"}]}]}]})"));
  Library::instance().add(broken);
  try {
    Library::instance().create("Broken");
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("gone.svg"), std::string::npos);
  }
}

TEST_F(Fixture, PictureWithADuplicateIdIsRefused) {
  try {
    Picture::load("dup-ids.svg");
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("duplicate id \"a\""), std::string::npos) << e.what();
  }
}

TEST_F(Fixture, ASymbolDefinedTwiceIsRefusedNamingBothPlaces) {
  auto def = [] { return parseSymbol(nlohmann::json::parse(R"({"name":"Twice","frames":2})")); };
  Library::instance().add(def(), "library/one.json");
  // The same file loaded again replaces its own symbol.
  EXPECT_NO_THROW(Library::instance().add(def(), "library/one.json"));
  try {
    Library::instance().add(def(), "library/two.json");
    FAIL() << "a second definition was taken";
  } catch (const AssetError& e) {
    std::string why = e.what();
    EXPECT_NE(why.find("duplicate symbol \"Twice\""), std::string::npos) << why;
    EXPECT_NE(why.find("library/one.json"), std::string::npos) << why;
    EXPECT_NE(why.find("library/two.json"), std::string::npos) << why;
  }
  // The refused definition leaves the first one in place and usable.
  EXPECT_EQ(Library::instance().symbol("Twice").frames, 2);
}

TEST_F(Fixture, AClipBuiltBeforeItsFileIsLoadedAgainKeepsItsDefinition) {
  auto def = [](int frames) {
    return parseSymbol(nlohmann::json::parse(R"({"name":"Reloaded","frames":)" + std::to_string(frames) + "}"));
  };
  Library::instance().add(def(3), "library/reloaded.json");
  auto before = Library::instance().create("Reloaded");
  d.stage().addChild(before);
  Library::instance().add(def(5), "library/reloaded.json");
  // Four steps take a clip of 3 frames past its end, so it has to consult its definition after the
  // reload.
  d.step(4);  // the old clip plays on its own definition (freed here, it would be a use after free)
  EXPECT_EQ(before->totalFrames(), 3);
  EXPECT_EQ(Library::instance().create("Reloaded")->totalFrames(), 5);
}
