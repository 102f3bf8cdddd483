// The consent content that the local publisher services serve: the popup script parses without
// a diagnostic in every popup, and (with FRY_PRIVACY_PNG_DIR set) every popup is drawn to PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/privacy/elements/PubPopup.h"
#include "tests/game/privacy/ElementTestBed.h"

namespace frybloom {
namespace {

std::string readContent(const std::string& relative) {
  std::ifstream in(std::filesystem::path(FRY_TEST_FIXTURES) / ".." / ".." / "content" / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ConsentContent, EveryPopupBuildsWithoutADiagnostic) {
  testing::ElementTestBed bed;
  bed.popupSize = 1.19;  // as the game's start-up sets it
  std::string script = readContent("consent/script.txt");
  ASSERT_FALSE(script.empty());
  testing::LogLines log;
  bed.ctrl->parse(script);
  ASSERT_GE(bed.ctrl->popupGroup().size(), 7u);
  EXPECT_EQ(bed.ctrl->popupGroup().front().key, "popup_age");
  const char* png = std::getenv("FRY_PRIVACY_PNG_DIR");
  bed.ctrl->setVal("int_iba", 1);
  for (const auto& popup : bed.ctrl->popupGroup()) {
    bed.ctrl->gotoPopup(popup.key);
    EXPECT_GT(bed.ctrl->curPopUp()->numChildren(), 1) << popup.key;
    bed.driver.step();
    if (png) bed.driver.snapshot(std::string(png) + "/" + popup.key + ".png");
  }
  for (const auto& line : log.lines) EXPECT_EQ(line.find("[CtrlEU]"), std::string::npos) << line;
  bool hasFlag = false;
  for (const auto& popup : bed.ctrl->popupGroup()) hasFlag |= popup.key == "popup_parents_flag";
  EXPECT_TRUE(hasFlag);
}

}  // namespace
}  // namespace frybloom
