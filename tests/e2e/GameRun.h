#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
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

  // Called with the run's folder before the game starts (its private storage is folder / "data").
  using Plant = std::function<void(const std::filesystem::path& folder)>;

  // `args` after --headless; `--report` is added. Extra environment as NAME=VALUE; "{RUN}" in a
  // value stands for the run's folder.
  // With `asAnotherUser`, a game started by root runs as nobody, so that what the plant made
  // read-only is read-only to it (root writes anyway); the run's folder is opened to it.
  static GameRun start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                       int wallSeconds = 240, const Plant& plant = {}, bool asAnotherUser = false);
  // The same, without waiting: `pid` is the running game (-1 when it could not start).
  static GameRun launch(const std::vector<std::string>& args, const std::vector<std::string>& env, pid_t& pid,
                        const Plant& plant = {}, bool asAnotherUser = false);
  // Waits for a launched game (killed after wallSeconds) and reads what it left.
  static GameRun wait(GameRun run, pid_t pid, int wallSeconds = 240);
  // A run on the device folder `device` (kept between runs: the game starts again there; its private
  // storage is device / "data"); without `headless` the game opens its window (give SDL_VIDEODRIVER in
  // `env` where there is no display).
  static GameRun startOn(const std::filesystem::path& device, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, int wallSeconds = 240, bool headless = true);
  // A new device folder for startOn.
  static std::filesystem::path newDevice();
  // The game time at which the run first showed scene `label`, in ms; -1 when it never did.
  double enteredMs(const std::string& label) const;
  // The scene labels of the report's visits, in order.
  std::vector<std::string> scenes() const;
  bool saidAnywhere(const std::string& part) const { return stderrText.find(part) != std::string::npos; }

 private:
  struct Where {
    std::filesystem::path run;     // report and stderr
    std::filesystem::path device;  // data, config, documents, home
    bool headless = true;
  };
  static GameRun launchIn(const Where& where, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, pid_t& pid, const Plant& plant, bool asAnotherUser);
};

// Where runs keep their folders; removed at the end of the test program.
std::filesystem::path runsFolder();

}  // namespace frybloom::e2e
