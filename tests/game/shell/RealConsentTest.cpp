#include <gtest/gtest.h>

#include "ShellTestBed.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/shell/PrivacyConsent.h"
#include "runtime/store/Stores.h"

namespace frybloom::shell_test {
namespace {

// Start-up through the real consent controller, with no way to the consent server: the
// controller's fallback closes the forms and start-up goes on, with nothing allowed.
class RealConsent : public ShellTest {
 protected:
  RealConsent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fry-shell-consent-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) folder = made;
    stores = std::make_unique<fry::store::Stores>(folder);
    PrivacyPolicy::resetForTests();
    PrivacyServices s;
    s.consentStore = [this]() -> fry::store::KeyValueStore& { return stores->open("pubEU"); };
    s.privateFolder = fry::store::Folder(folder);
    s.runtimeVersion = "LNX 1,0,0";
    s.screenSize = [] { return std::pair<double, double>(1280, 768); };
    s.currentYear = [] { return 2026; };
    s.consentBase = "https://consent.test/";
    PrivacyPolicy::configure(std::move(s));
    setConsentBridge(std::make_shared<PrivacyConsent>());
  }
  ~RealConsent() override {
    root.reset();
    BootUp::resetForTests();
    PrivacyPolicy::resetForTests();
    setConsentBridge(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::unique_ptr<fry::store::Stores> stores;
};

TEST_F(RealConsent, OfflineFirstStartStillReachesTheStartPageWithNothingAllowed) {
  root = startGame(driver.runtime());
  int frames = stepUntilFrame(2, 30 * 20);
  ASSERT_GT(frames, 0) << "start-up did not pass the consent step";
  EXPECT_TRUE(BootUp::instance().isInit());
  EXPECT_FALSE(BootUp::instance().isIBA());
  EXPECT_TRUE(BootUp::instance().isCoppa());
  EXPECT_EQ(root->currentLabel(), "start");
}

TEST_F(RealConsent, StoredAgreementPassesAtOnceAndTheBarFillsInTwoSeconds) {
  ASSERT_TRUE(stores->open("pubEU").put("level", {{"int_agree", 1}, {"int_iba", 1}, {"int_coppa", 0},
                                                  {"int_coppa_eu", 0}, {"str_content_rating", "G"}}));
  root = startGame(driver.runtime());
  driver.step();
  ASSERT_TRUE(BootUp::instance().isInit());
  EXPECT_TRUE(BootUp::instance().isIBA());
  EXPECT_FALSE(BootUp::instance().isCoppa());
  EXPECT_EQ(BootUp::instance().getContentRating(), "G");
  EXPECT_TRUE(rootChild("loadbar")->visible());
  EXPECT_EQ(stepUntilFrame(2), 90);
  EXPECT_NEAR(nowMs(), 91 * 1000.0 / 30, 1e-6);
}

}  // namespace
}  // namespace frybloom::shell_test
