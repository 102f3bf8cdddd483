// The local services that a game starts end with it, however it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/e2e/GameRun.h"

namespace frybloom::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Holds the three fields that procInfo() reads from a process's stat line; the state letter later
// decides whether the process still counts as running.
struct ProcInfo {
  char state = 0;
  pid_t parent = 0;
  std::string name;
};

std::optional<ProcInfo> procInfo(pid_t pid) {
  // A process that ends while it is read fails the read (ESRCH): that is a process gone, not an error.
  std::string text;
  try {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
  auto open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  ProcInfo info;
  info.name = text.substr(open + 1, close - open - 1);
  std::istringstream rest(text.substr(close + 1));
  rest >> info.state >> info.parent;
  return info;
}

// A zombie counts as gone: it has ended, but keeps its /proc entry until its parent collects it.
bool gone(pid_t pid) {
  auto info = procInfo(pid);
  return !info || info->state == 'Z' || info->state == 'X';
}

// The services process whose parent is `parent`, or -1.
pid_t servicesChildOf(pid_t parent) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = std::stoi(name);
    auto info = procInfo(pid);
    // Linux cuts this name to 15 characters, so "frybloom-services" reads "frybloom-servic"; a
    // prefix is compared, not the full name.
    if (info && info->parent == parent && info->name.rfind("frybloom-serv", 0) == 0) return pid;
  }
  return -1;
}

// Polls every 20 ms. The last call after the deadline catches a condition that came true during
// the final sleep.
template <class Pred>
bool within(std::chrono::seconds bound, Pred pred) {
  for (auto until = Clock::now() + bound; Clock::now() < until;) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return pred();
}

class ServicesLifetime : public ::testing::TestWithParam<int> {};

// The services must be found before the kill: once the game is dead they get another parent and
// servicesChildOf(game) no longer finds them.
TEST_P(ServicesLifetime, TheServicesEndWhenTheGameIsKilled) {
  pid_t game = -1;
  GameRun run = GameRun::launch({"--with-services", "--seconds", "600"}, {}, game);
  ASSERT_GT(game, 0) << run.stderrText;
  pid_t services = -1;
  ASSERT_TRUE(within(std::chrono::seconds(60), [&] { return (services = servicesChildOf(game)) > 0; }))
      << "no services process appeared";
  // Its own process group: a terminal's Ctrl-C goes to the game, not to both.
  EXPECT_EQ(getpgid(services), services);
  kill(game, GetParam());
  GameRun::wait(std::move(run), game, 60);
  EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return gone(services); }))
      << "frybloom-services " << services << " outlived the game";
  // Ends a survivor, so that a failed run leaves no process behind; the check above is an EXPECT
  // so that this line is still reached.
  if (!gone(services)) kill(services, SIGKILL);
}

// SIGKILL cannot be caught, so the game gets no chance to stop its services itself.
INSTANTIATE_TEST_SUITE_P(Signals, ServicesLifetime, ::testing::Values(SIGKILL, SIGTERM),
                         [](const auto& info) { return info.param == SIGKILL ? "Kill9" : "Term"; });

}  // namespace
}  // namespace frybloom::e2e
