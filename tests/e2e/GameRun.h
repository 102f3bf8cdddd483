#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace frybloom::e2e {

// One run of the built game binary on a device of its own (fresh private, config, documents and home
// folders), with a bound on its wall time.
struct GameRun {
  int status = -1;          // exit status; 128 + signal when it died of one; -1 when it could not start
  bool timedOut = false;
  std::string stderrText;
  nlohmann::json report;    // the --report file, when it was written
  std::filesystem::path folder;  // the run's own folder (storyboards go under it)

  // `args` after --headless; `--report` is added. Extra environment as NAME=VALUE.
  static GameRun start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                       int wallSeconds = 240);
  // The scene labels of the report's visits, in order.
  std::vector<std::string> scenes() const;
  bool saidAnywhere(const std::string& part) const { return stderrText.find(part) != std::string::npos; }
};

// Where runs keep their folders; removed at the end of the test program.
std::filesystem::path runsFolder();

}  // namespace frybloom::e2e
