#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "runtime/store/Stores.h"
#include "runtime/store/TextRecord.h"
#include "tests/support/TempDir.h"

namespace fry::store {
namespace {

// Runs `burst(round)` for rounds 1, 2, ... in a child process, which reports each finished
// round through a pipe; kills it with SIGKILL once `killAfter` rounds are done, mid-burst.
// Returns the last round the child reported as finished.
int runAndKill(int killAfter, const std::function<void(int round)>& burst) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    for (int round = 1;; ++round) {
      burst(round);
      if (write(fds[1], &round, sizeof round) != sizeof round) _exit(1);
    }
  }
  close(fds[1]);
  int reported = 0;
  while (reported < killAfter) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;  // bounded: a stuck child fails the test below
    if (read(fds[0], &reported, sizeof reported) != sizeof reported) break;
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  return reported;
}

nlohmann::json valueFor(int key, int round) {
  return {{"key", key}, {"round", round}, {"pad", std::string(200 + (round * 37) % 300, 'a' + key)}};
}

TEST(StoreDurability, KilledWriterLeavesEveryKeyWithAnOldOrNewValue) {
  test::TempDir dir;
  constexpr int kKeys = 10;
  {
    Stores stores(dir.path());
    auto& s = stores.open("pubEU");
    for (int k = 0; k < kKeys; ++k) ASSERT_TRUE(s.put("k" + std::to_string(k), valueFor(k, 0)));
  }
  int reported = runAndKill(30, [&](int round) {
    static Stores* stores = new Stores(dir.path());  // opened in the child only
    auto& s = stores->open("pubEU");
    for (int k = 0; k < kKeys; ++k)
      if (!s.put("k" + std::to_string(k), valueFor(k, round))) _exit(2);
  });
  ASSERT_GE(reported, 30);

  Stores stores(dir.path());
  auto& s = stores.open("pubEU");
  int previous = -1;
  for (int k = 0; k < kKeys; ++k) {
    auto v = s.get("k" + std::to_string(k));
    ASSERT_TRUE(v.has_value()) << "key " << k;
    int round = v->value("round", -1);
    EXPECT_GE(round, reported) << "a finished round was lost";
    EXPECT_EQ(*v, valueFor(k, round)) << "value torn";
    // Keys are written in order, so a later key is at most one round behind.
    if (previous >= 0) {
      EXPECT_TRUE(round == previous || round == previous - 1) << k;
    }
    previous = round;
  }
}

TEST(StoreDurability, KilledWriterLeavesTextRecordOldOrNew) {
  test::TempDir dir;
  Folder folder(dir.path());
  auto textFor = [](int round) { return std::to_string(round) + ":" + std::string(1000 + (round * 7919) % 60000, 'x'); };
  ASSERT_TRUE(writeTextRecord(folder, "vadu/privacypolicy.ptx", textFor(0)));
  int reported = runAndKill(20, [&](int round) {
    if (!writeTextRecord(folder, "vadu/privacypolicy.ptx", textFor(round))) _exit(2);
  });
  ASSERT_GE(reported, 20);
  auto text = readTextRecord(folder, "vadu/privacypolicy.ptx");
  ASSERT_TRUE(text.has_value()) << "record corrupt";
  int round = std::stoi(text->substr(0, text->find(':')));
  EXPECT_GE(round, reported);
  EXPECT_EQ(*text, textFor(round));
}

}  // namespace
}  // namespace fry::store
