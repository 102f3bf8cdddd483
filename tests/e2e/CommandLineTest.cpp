// What the command line refuses: status 2 and a message saying what is allowed.
#include <gtest/gtest.h>

#include "tests/e2e/GameRun.h"

namespace frybloom::e2e {
namespace {

// The arguments are an option and its value; the trace below reads both, so a row needs at least
// two.
struct Refusal {
  std::vector<std::string> args;
  std::string said;  // part of the message
};

// The numeric rows sit just past the limits: 4294967296 is one more than the largest 32-bit
// number, and 604800 seconds are 7 x 24 x 3600, one week. If a value were accepted, the game would
// run and end with some status other than 2, at the latest when it is killed after 60 seconds.
TEST(CommandLine, RefusesWhatItCannotTakeWithWhatItCould) {
  const std::vector<Refusal> rows = {
      {{"--seconds", "inf"}, "decimal number of seconds above 0"},
      {{"--seconds", "nan"}, "decimal number of seconds"},
      {{"--seconds", "0x10"}, "decimal number of seconds"},
      {{"--seconds", "1e3"}, "decimal number of seconds"},
      {{"--seconds", "0"}, "above 0"},
      {{"--seconds", "-5"}, "above 0"},
      {{"--seconds", "99999999999"}, "at most 604800"},
      {{"--seconds", ""}, "decimal number of seconds"},
      {{"--monkey", "-1"}, "whole number from 0 to 4294967295"},
      {{"--monkey", "4294967296"}, "whole number from 0 to 4294967295"},
      {{"--monkey", "+3"}, "whole number"},
      {{"--monkey", "0x10"}, "whole number"},
      {{"--set", "CONSENT_BASE=http://127.0.0.1:99999999/"}, "port of 1 to 65535"},
      {{"--set", "PROMOTION_BASE=https://example.org:0/"}, "port of 1 to 65535"},
      {{"--set", "CONSENT_BASE=https://example.org:12ab/"}, "port of 1 to 65535"},
      {{"--set", "CONSENT_BASE=http://127.0.0.1:/"}, "port of 1 to 65535"},
      {{"--lang", "../de"}, "language code such as"},
      {{"--lang", ""}, "language code such as"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[0] + " " + row.args[1]);
    GameRun run = GameRun::start(row.args, {}, 60);
    EXPECT_EQ(run.status, 2) << run.stderrText;
    EXPECT_TRUE(run.saidAnywhere(row.said)) << run.stderrText;
  }
  // The same setting given through the environment must be refused too; 65536 is one above the
  // last port.
  GameRun fromEnvironment = GameRun::start({"--seconds", "1"}, {"FRYBLOOM_CONSENT_BASE=http://localhost:65536/"}, 60);
  EXPECT_EQ(fromEnvironment.status, 2) << fromEnvironment.stderrText;
}

// The accepted side of the same limits, with the largest --monkey value and a number without a
// leading digit. Each row gives a short --seconds, so the game ends by itself with status 0.
TEST(CommandLine, TakesPlainNumbersAndPorts) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--seconds", "0.5"}, {"--seconds", ".25"}, {"--seconds", "1", "--monkey", "4294967295"},
        {"--seconds", "0.2", "--set", "CONSENT_BASE=https://example.org:443/"}, {"--seconds", "0.2", "--lang", "pt-BR"}}) {
    SCOPED_TRACE(args[1]);
    GameRun run = GameRun::start(args, {}, 120);
    EXPECT_EQ(run.status, 0) << run.stderrText;
  }
}

}  // namespace
}  // namespace frybloom::e2e
