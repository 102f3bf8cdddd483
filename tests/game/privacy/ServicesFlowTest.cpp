// The consent flow against the local publisher services on loopback, with their fault switches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game/privacy/ConsentHttp.h"
#include "game/privacy/PrivacySymbols.h"
#include "game/privacy/elements/AgePicker.h"
#include "runtime/net/HttpClient.h"
#include "runtime/text/TextField.h"
#include "tests/game/privacy/ElementTestBed.h"
#include "tests/game/privacy/PrivacyTestBed.h"
// The services starter of the network tests, compiled into this binary too.
#include "tests/net/ServicesProcess.h"

namespace frybloom {
namespace {

std::filesystem::path contentDir() { return std::filesystem::path(FRY_TEST_FIXTURES) / ".." / ".." / "content"; }

class AgainstServices : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(fry::net::test::ServicesProcess::binary()))
      GTEST_SKIP() << "frybloom-services is not built: " << fry::net::test::ServicesProcess::binary();
    testing::loadGameAssets();
    registerPrivacySymbols();
  }

  // Starts the services with the given switches and the controller on them.
  void start(const std::vector<std::string>& faults = {}) {
    std::vector<std::string> args;
    for (const auto& f : faults) args.insert(args.end(), {"--fault", f});
    services = std::make_unique<fry::net::test::ServicesProcess>(contentDir(), args);
    ASSERT_TRUE(services->started()) << services->startError();
    client = std::make_unique<fry::net::HttpClient>(bed.driver.runtime().mainQueue().poster());
    PrivacyServices s = bed.services();
    s.httpGet = httpGetThrough(*client);
    s.consentBase = services->base();
    PrivacyPolicy::configure(std::move(s));
    PrivacyPolicy& p = PrivacyPolicy::INS();
    p.severStringLoaded = [this] { ++bed.scriptLoaded; };
    p.allFormsClosedFun = [this] {
      ++bed.formsClosed;
      PrivacyPolicy::INS().makeCallbackToServer();
    };
    p.popupSize = 1.19;
    p.init(bed.root.get(), 1280, 768);
  }

  // Waits, without letting frames pass, until an answer is queued, then runs one frame.
  bool nextAnswer(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (bed.driver.runtime().mainQueue().empty()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bed.driver.step();
    return true;
  }
  // Waits until the services' log holds a line with `part`.
  bool logged(const std::string& part, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (services->log().find(part) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      bed.driver.runtime().mainQueue().drain();
    }
    return true;
  }
  void tap(const fry::Node* n) {
    ASSERT_NE(n, nullptr);
    bed.driver.tap(fry::HeadlessDriver::centerOf(*n));
    bed.driver.step();
  }

  testing::PrivacyTestBed bed;
  std::unique_ptr<fry::net::test::ServicesProcess> services;
  std::unique_ptr<fry::net::HttpClient> client;
};

TEST_F(AgainstServices, FirstStartShowsTheShippedFormsAndTheAnswersReachTheReport) {
  start();
  // The policy page and the script, in whichever order they come.
  while (bed.scriptLoaded == 0) ASSERT_TRUE(nextAnswer());
  ASSERT_TRUE(bed.ctrl().formsShown());
  auto* keypad = dynamic_cast<AgePicker*>(bed.ctrl().element("agebtns9_age"));
  ASSERT_NE(keypad, nullptr);
  tap(keypad->mc()->getChildByName("b4"));
  tap(keypad->mc()->getChildByName("b2"));
  tap(bed.ctrl().element("btn_next"));
  tap(bed.ctrl().element("btn_yes"));
  EXPECT_EQ(bed.formsClosed, 1);
  ASSERT_TRUE(logged("consent/report"));
  EXPECT_THAT(services->log(), ::testing::HasSubstr("int_age=42"));
  EXPECT_THAT(services->log(), ::testing::HasSubstr("int_iba=1"));
  EXPECT_THAT(services->log(), ::testing::HasSubstr("application_id=com.frybloom.test&os=LNX"));
  // The report's answer marks it sent.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!bed.ctrl().getVal("int_callback").isNumber() || bed.ctrl().getVal("int_callback").toNumber() != 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    nextAnswer(std::chrono::milliseconds(50));
  }
  // The policy page is in the viewer.
  auto* field = bed.policy().child<fry::TextField>("txt");
  EXPECT_EQ(field->text().rfind("Privacy Policy", 0), 0u);
}

TEST_F(AgainstServices, ServerErrorAppliesTheFallback) {
  start({"consent/script:status=500"});
  while (bed.formsClosed == 0) ASSERT_TRUE(nextAnswer());
  EXPECT_EQ(bed.formsClosed, 2);
  EXPECT_EQ(bed.scriptLoaded, 0);
  EXPECT_EQ(bed.ctrl().getVal("int_iba"), GlobalValue(0));
  EXPECT_EQ(bed.ctrl().getVal("int_coppa"), GlobalValue(1));
  EXPECT_TRUE(bed.ctrl().getVal("int_agree").isNull());
  ASSERT_TRUE(logged("consent/report"));  // the unchecked report
}

TEST_F(AgainstServices, DroppedConnectionAppliesTheFallback) {
  start({"consent/script:drop"});
  while (bed.formsClosed == 0) ASSERT_TRUE(nextAnswer());
  EXPECT_EQ(bed.formsClosed, 2);
  EXPECT_FALSE(bed.ctrl().formsShown());
}

TEST_F(AgainstServices, SlowServerLosesToTheWatch) {
  start({"consent/script:delay=4000"});
  bed.driver.step(151);
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_EQ(bed.scriptLoaded, 0);
  EXPECT_EQ(bed.ctrl().getVal("int_coppa_eu"), GlobalValue(1));
}

TEST_F(AgainstServices, MalformedScriptNeitherHangsNorCrashes) {
  start({"consent/script:malformed"});
  while (bed.scriptLoaded == 0) ASSERT_TRUE(nextAnswer());
  bed.driver.step(200);
  EXPECT_EQ(bed.scriptLoaded, 1);
  // Half the script leaves the group's block unclosed: nothing can be shown from it, so the
  // start does not wait for ever: the protective fallback closes the forms.
  EXPECT_FALSE(bed.ctrl().formsShown());
  EXPECT_EQ(bed.formsClosed, 1);
  EXPECT_EQ(bed.ctrl().getVal("int_iba"), GlobalValue(0));
}

TEST_F(AgainstServices, UnreachableServerAppliesTheFallback) {
  start();
  // A closed port on this machine.
  PrivacyPolicy::resetForTests();
  PrivacyServices s = bed.services();
  s.httpGet = httpGetThrough(*client);
  s.consentBase = "http://127.0.0.1:1/";
  PrivacyPolicy::configure(std::move(s));
  PrivacyPolicy& p = PrivacyPolicy::INS();
  p.allFormsClosedFun = [this] { ++bed.formsClosed; };
  bed.formsClosed = 0;
  p.init(bed.root.get(), 1280, 768);
  while (bed.formsClosed == 0) ASSERT_TRUE(nextAnswer());
  EXPECT_EQ(bed.formsClosed, 2);
}

}  // namespace
}  // namespace frybloom
