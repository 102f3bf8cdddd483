/*
 * Runs the built game as a child process and collects what it leaves: exit status, stderr and JSON
 * report. start and startOn launch it and wait in one go; after launch alone the caller has to
 * hand the returned run and its pid to wait. The two halves meet in the run's folder, where
 * launchIn directs the report and stderr and wait reads them back. All folders lie in one
 * temporary folder, made on first use and removed when the test program exits.
 */
#include "tests/e2e/GameRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace frybloom::e2e {
namespace {

namespace fs = std::filesystem;

struct RunsFolder {
  fs::path path;
  RunsFolder() {
    // mkdtemp writes the chosen name over the six X in place, so it needs a buffer it may change.
    std::string pattern = (fs::temp_directory_path() / "fry-e2e-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~RunsFolder() {
    if (std::getenv("FRY_E2E_KEEP")) return;  // for looking at the storyboards afterwards
    // With an error code the removal does not throw, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A file that cannot be opened gives an empty string; wait relies on this when the game wrote no
// report.
std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

fs::path runsFolder() {
  static RunsFolder folder;
  return folder.path;
}

GameRun GameRun::start(const std::vector<std::string>& args, const std::vector<std::string>& env, int wallSeconds,
                       const Plant& plant, bool asAnotherUser) {
  pid_t pid = -1;
  GameRun run = launch(args, env, pid, plant, asAnotherUser);
  // Without a process there is nothing to wait for, and the run goes back with status -1 and the
  // reason in stderrText.
  return pid > 0 ? wait(std::move(run), pid, wallSeconds) : run;
}

GameRun GameRun::launch(const std::vector<std::string>& args, const std::vector<std::string>& env, pid_t& pid,
                        const Plant& plant, bool asAnotherUser) {
  static int count = 0;
  fs::path folder = runsFolder() / ("run" + std::to_string(++count));
  // Run and device are the same folder here, so each launch starts on fresh storage.
  return launchIn({folder, folder, true}, args, env, pid, plant, asAnotherUser);
}

fs::path GameRun::newDevice() {
  static int count = 0;
  fs::path device = runsFolder() / ("device" + std::to_string(++count));
  fs::create_directories(device / "home");
  return device;
}

GameRun GameRun::startOn(const fs::path& device, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, int wallSeconds, bool headless) {
  static int count = 0;
  pid_t pid = -1;
  // The run's folder lies inside the device, so report and stderr are separate for each start
  // while data, config, documents and home carry over.
  GameRun run = launchIn({device / ("run" + std::to_string(++count)), device, headless}, args, env, pid, {}, false);
  return pid > 0 ? wait(std::move(run), pid, wallSeconds) : run;
}

GameRun GameRun::launchIn(const Where& where, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, pid_t& pid, const Plant& plant, bool asAnotherUser) {
  GameRun run;
  pid = -1;
  run.folder = where.run;
  const fs::path& device = where.device;
  fs::create_directories(run.folder);
  fs::create_directories(device / "home");
  // Only root can change to another user; for any other caller the request has no effect.
  const bool switchUser = asAnotherUser && geteuid() == 0;
  if (switchUser) {
    // mkdtemp makes the folder for its owner only, so the other user could not even pass through
    // it to its run.
    fs::permissions(runsFolder(), fs::perms::all);
    fs::permissions(run.folder, fs::perms::all);
    fs::permissions(device / "home", fs::perms::all);
  }
  // Comes after the permissions are opened, so whatever the plant makes read-only stays that way.
  if (plant) plant(device);
  fs::path reportFile = run.folder / "report.json";
  fs::path errFile = run.folder / "stderr.txt";

  std::vector<std::string> argv;
  if (switchUser) argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  argv.push_back(std::string(FRY_BINARY_DIR) + "/frybloom");
  if (where.headless) argv.push_back("--headless");
  argv.insert(argv.end(), args.begin(), args.end());
  argv.insert(argv.end(), {"--report", reportFile.string()});

  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // HOME is added again below; with two entries it would be unclear which one the game sees.
    if (switchUser && v.rfind("HOME=", 0) == 0) continue;
    if (v.rfind("FRYBLOOM_", 0) != 0) envs.push_back(v);  // nothing of the caller's game settings
  }
  envs.push_back("FRYBLOOM_DATA_DIR=" + (device / "data").string());
  envs.push_back("FRYBLOOM_CONFIG_DIR=" + (device / "config").string());
  envs.push_back("FRYBLOOM_DOCUMENTS_DIR=" + (device / "documents").string());
  envs.push_back("FRYBLOOM_PICTURES_DIR=" + (device / "pictures").string());
  envs.push_back("FRYBLOOM_HOME_DIR=" + (device / "home").string());
  if (switchUser) envs.push_back("HOME=" + (device / "home").string());
  for (std::string e : env) {
    // Works on a copy of the entry and replaces only the first "{RUN}", which is 5 characters
    // long.
    if (auto at = e.find("{RUN}"); at != std::string::npos) e.replace(at, 5, run.folder.string());
    envs.push_back(std::move(e));
  }

  // These arrays point into the strings of argv and envs, so neither may change until the spawn is
  // done. Both must end with a null pointer.
  std::vector<char*> cargv, cenv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (auto& e : envs) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // A file, unlike a pipe, needs no reader: the game cannot block on a full one while the test
  // sleeps.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // After a failed spawn the value of pid is not defined, and callers take a positive one for a
    // running game.
    pid = -1;
    run.stderrText = "cannot start " + argv[0] + " (build the frybloom target first)";
  }
  return run;
}

GameRun GameRun::wait(GameRun run, pid_t pid, int wallSeconds) {
  fs::path reportFile = run.folder / "report.json";
  fs::path errFile = run.folder / "stderr.txt";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
  int ws = 0;
  for (;;) {
    // Returns 0 at once while the game is still running, so the deadline is checked about every 20
    // ms.
    pid_t done = waitpid(pid, &ws, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      // Blocks until the killed process is collected, which leaves no zombie and fills in ws; the
      // status becomes 128 + 9 = 137.
      waitpid(pid, &ws, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  run.stderrText = readAll(errFile);
  std::string report = readAll(reportFile);
  // Parsing without exceptions: a report cut short gives a discarded value, which is no object, so
  // enteredMs returns -1 and scenes an empty list.
  if (!report.empty()) run.report = nlohmann::json::parse(report, nullptr, false);
  return run;
}

// The first visit with this label counts, so a scene entered twice gives its earlier time.
double GameRun::enteredMs(const std::string& label) const {
  if (!report.is_object() || !report.contains("scenes")) return -1;
  for (const auto& s : report["scenes"])
    if (s.value("label", "") == label) return s.value("at_ms", -1.0);
  return -1;
}

std::vector<std::string> GameRun::scenes() const {
  std::vector<std::string> out;
  if (!report.is_object() || !report.contains("scenes")) return out;
  for (const auto& s : report["scenes"]) out.push_back(s.value("label", ""));
  return out;
}

}  // namespace frybloom::e2e
