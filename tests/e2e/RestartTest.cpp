// The built game started again and again on one device: the first start answers the consent forms
// from the local services, every later start reaches the start page on the stored answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/privacy/PrintConsent.h"
#include "runtime/store/Stores.h"
#include "tests/e2e/GameRun.h"

namespace frybloom::e2e {
namespace {

namespace fs = std::filesystem;

nlohmann::json storedAnswers(const fs::path& device) {
  return nlohmann::json::parse(storedConsentJson(device / "data"), nullptr, false);
}

// Changes the device's consent store between two starts.
void editConsentStore(const fs::path& device, const std::function<void(fry::store::KeyValueStore&)>& edit) {
  fry::store::Stores stores(device / "data");
  edit(stores.open("pubEU"));
}

void setAnswer(const fs::path& device, const std::string& name, const nlohmann::json& value) {
  editConsentStore(device, [&](fry::store::KeyValueStore& s) {
    auto level = s.get("level");
    ASSERT_TRUE(level && level->is_object());
    (*level)[name] = value;
    ASSERT_TRUE(s.put("level", *level));
  });
}

enum class How { Online, Offline, WindowOnline, WindowOffline };

struct Restart {
  const char* name;
  std::function<void(const fs::path&)> before;  // what happened to the device since the first start
  std::vector<How> starts;
};
void PrintTo(const Restart& r, std::ostream* os) { *os << r.name; }

GameRun startAgain(const fs::path& device, How how) {
  const bool online = how == How::Online || how == How::WindowOnline;
  const bool window = how == How::WindowOnline || how == How::WindowOffline;
  std::vector<std::string> args{"--until", "start", "--seconds", "20"};
  if (online) args.push_back("--with-services");
  std::vector<std::string> env;
  if (window) env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  return GameRun::startOn(device, args, env, 120, !window);
}

class RestartOnOneDevice : public ::testing::TestWithParam<Restart> {};

TEST_P(RestartOnOneDevice, ReachesTheStartPageOnTheStoredAnswersEveryTime) {
  const Restart& c = GetParam();
  const fs::path device = GameRun::newDevice();
  GameRun first = GameRun::startOn(device, {"--autoplay", "--with-services", "--until", "start"});
  ASSERT_FALSE(first.timedOut) << first.stderrText;
  ASSERT_EQ(first.status, 0) << first.stderrText;
  ASSERT_TRUE(first.saidAnywhere("consent form: age keypad")) << "the first start showed no forms";
  EXPECT_TRUE(first.saidAnywhere("application_id=") && !first.saidAnywhere("application_id=none"))
      << "the consent request does not name the app\n" << first.stderrText;
  if (c.before) c.before(device);
  const nlohmann::json answers = storedAnswers(device);
  ASSERT_TRUE(answers.contains("int_agree")) << answers;

  int n = 1;
  for (How how : c.starts) {
    GameRun run = startAgain(device, how);
    ++n;
    ASSERT_FALSE(run.timedOut) << "start " << n << "\n" << run.stderrText;
    EXPECT_EQ(run.status, 0) << "start " << n << "\n" << run.stderrText;
    // The bar shows one frame after the identifier, fills for two seconds, the gate opens a second
    // later. The window's clock is the wall clock, so there a slow machine may take longer.
    const bool window = how == How::WindowOnline || how == How::WindowOffline;
    double at = run.enteredMs("start");
    EXPECT_GE(at, 3000) << "start " << n;
    EXPECT_LE(at, window ? 10000 : 3100) << "start " << n;
    EXPECT_FALSE(run.saidAnywhere("consent form:")) << "start " << n;
    EXPECT_EQ(storedAnswers(device), answers) << "start " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestartOnOneDevice,
    ::testing::Values(
        Restart{"onlineOnlineOffline", nullptr, {How::Online, How::Online, How::Offline, How::Online}},
        Restart{"afterStoredAgreeOfTwo", [](const fs::path& d) { setAnswer(d, "int_agree", 2); },
                {How::Online, How::Offline}},
        Restart{"withTheSettingsScriptMissing",
                [](const fs::path& d) {
                  editConsentStore(d, [](fry::store::KeyValueStore& s) { ASSERT_TRUE(s.remove("defaultSettingsData")); });
                },
                {How::Online, How::Offline}},
        Restart{"quitAndStartAgainInTheWindow", nullptr, {How::WindowOnline, How::WindowOffline}}),
    [](const auto& info) { return std::string(info.param.name); });

// A report that failed stays due (int_callback 1) and goes out at the next start that reaches the server.
TEST(ConsentReportOnRestart, AFailedReportIsSentAgainOnALaterStart) {
  const fs::path device = GameRun::newDevice();
  GameRun first = GameRun::startOn(device, {"--autoplay", "--with-services", "--until", "start"});
  ASSERT_EQ(first.status, 0) << first.stderrText;
  setAnswer(device, "int_callback", 1);

  GameRun offline = startAgain(device, How::Offline);
  EXPECT_EQ(offline.status, 0) << offline.stderrText;
  EXPECT_EQ(storedAnswers(device)["int_callback"], 1);

  GameRun online = startAgain(device, How::Online);
  EXPECT_EQ(online.status, 0) << online.stderrText;
  EXPECT_TRUE(online.saidAnywhere("consent/report")) << online.stderrText;
  EXPECT_EQ(storedAnswers(device)["int_callback"], 0);
}

}  // namespace
}  // namespace frybloom::e2e
