// Numbers a script feeds into the display stay within what the display can take, whatever the
// server wrote; the run goes on (a fault here is a sanitizer report or a critical from the text
// library, so the rows are also rendered).
#include <gtest/gtest.h>

#include <cmath>

#include "game/privacy/ScriptNumbers.h"
#include "game/privacy/elements/PubButton.h"
#include "game/privacy/elements/PubText.h"
#include "game/privacy/elements/PubVector.h"
#include "tests/game/privacy/ElementTestBed.h"

namespace frybloom {
namespace {

using testing::ElementTestBed;

struct Hostile {
  const char* block;  // one element block
  const char* handle;
  // Reads the property to be bounded. The rows that cast to a reference throw std::bad_cast if the
  // handle names an element of another type.
  std::function<double(fry::Node&)> read;
  // Both ends are allowed values.
  double low, high;
};

TEST(HostileNumbers, ScriptNumbersAreKeptWithinTheirUseAndTheFormStillDraws) {
  // The button row sets a huge text size but reads y, since a position worked out from that size
  // must stay bounded as well. The width row allows 100000 * 100, the size limit times the largest
  // scale.
  const std::vector<Hostile> rows = {
      {"txt_a:{ text:'hello', textSize:'0x7B4B2A' }", "txt_a",
       [](fry::Node& n) { return dynamic_cast<PubText&>(n).textSize(); }, 1, 400},
      {"txt_a:{ text:'hello', textSize:'1e308' }", "txt_a",
       [](fry::Node& n) { return dynamic_cast<PubText&>(n).textSize(); }, 1, 400},
      {"txt_a:{ text:'hello', textSize:'0.0001' }", "txt_a",
       [](fry::Node& n) { return dynamic_cast<PubText&>(n).textSize(); }, 1, 400},
      {"btn_a:{ text:'ok', textSize:'99999999999' }", "btn_a",
       [](fry::Node& n) { return dynamic_cast<PubButton&>(n).y(); }, -100000, 100000},
      {"vec_a:{ x:'1e300', y:'-1e300' }", "vec_a", [](fry::Node& n) { return n.x(); }, -100000, 100000},
      {"vec_a:{ x:'1e300', y:'-1e300' }", "vec_a", [](fry::Node& n) { return n.y(); }, -100000, 100000},
      {"vec_a:{ scale:'1e30' }", "vec_a", [](fry::Node& n) { return n.scaleX(); }, -100, 100},
      {"vec_a:{ width:'1e300', height:'1e300' }", "vec_a", [](fry::Node& n) { return n.width(); }, 0, 100000 * 100},
      {"vec_a:{ rotation:'1e300', alpha:'-7' }", "vec_a", [](fry::Node& n) { return n.alpha(); }, 0, 1},
      {"vec_a:{ rotation:'1e300' }", "vec_a", [](fry::Node& n) { return n.rotation(); }, -36000, 36000},
      {"txt_a:{ text:'x', width:'-5', height:'1e300' }", "txt_a", [](fry::Node& n) { return n.height(); }, 0, 100000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.block);
    // A new bed for each row keeps one row's elements and values out of the next.
    ElementTestBed bed;
    bed.show(row.block);
    fry::Node* node = bed.ctrl->element(row.handle);
    // The next line dereferences the node, so a missing element has to end the test here.
    ASSERT_NE(node, nullptr);
    double v = row.read(*node);
    EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_GE(v, row.low);
    EXPECT_LE(v, row.high);
    // The frames are run after the checks because drawing is where the text library would meet a
    // bad size.
    bed.driver.step(2, true);
  }
}

TEST(HostileNumbers, FrameNumbersAgesAndTheConsentButtonScale) {
  ElementTestBed bed;
  // The ages are the lowest 32-bit integer and 2^32, one past the unsigned range. Nothing is read
  // back from these elements; stepping through the frames without a fault is the check.
  bed.show("scroll_a:{ ageAdult:'-2147483648', yearUser:'4294967296' } vec_b:{ defPic:'arrow', frameS:'1e300' }");
  bed.driver.step(2, true);
  // One command feeds two places, the button's scale and the stored int_btn_consent, and both have
  // to be limited.
  bed.ctrl->parseCmdList("btnMainConsent=1e300;");
  EXPECT_LE(bed.ctrl->btnMainConsent()->scaleX(), 100);
  EXPECT_LE(bed.ctrl->getVal("int_btn_consent").toNumber(), 100);
}

TEST(HostileNumbers, EachUseIsLoggedOnceAndOrdinaryNumbersPassUnchanged) {
  testing::LogLines log;
  EXPECT_EQ(clampScriptNumber(12.5, NumberUse::TextSize), 12.5);
  EXPECT_EQ(clampScriptNumber(-640, NumberUse::Position), -640);
  // NaN has no nearest bound, so the result is empty and the caller must handle that; infinity
  // does have one and becomes the upper limit, 1000000 for a frame.
  EXPECT_FALSE(clampScriptNumber(NAN, NumberUse::Position).has_value());
  EXPECT_EQ(clampScriptNumber(INFINITY, NumberUse::Frame), 1000000);
  // The same out-of-range use is repeated five times so that the count below can show it is not
  // logged each time.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(clampScriptNumber(-1e9, NumberUse::Count), 0);
  int said = 0;
  for (const auto& l : log.lines) said += l.find("for a count") != std::string::npos;
  EXPECT_LE(said, 1);  // 0 when an earlier test of this binary already said it
}

}  // namespace
}  // namespace frybloom
