/*
 * Starts the services program as a child process, learns its port from the first line it prints,
 * and stops it when the object goes away. The child's output goes into a pipe that is read only
 * until that line is complete, and its error output into a temporary file that log() reads. The
 * constructor does not throw for a failed start: it leaves port_ at 0 and puts the reason in
 * error_, so callers check started() first.
 */
#include "tests/net/ServicesProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fry::net::test {

// The environment variable takes precedence over the program in the build folder.
std::filesystem::path ServicesProcess::binary() {
  if (const char* p = std::getenv("FRYBLOOM_SERVICES_BIN")) return p;
  return std::filesystem::path(FRY_BINARY_DIR) / "tools" / "services" / "frybloom-services";
}

ServicesProcess::ServicesProcess(const std::filesystem::path& contentDir, const std::vector<std::string>& extraArgs) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fry-services-log-XXXXXX").string();
  // mkstemp writes the final name into the pattern itself, so logFile_ can only be taken
  // afterwards.
  int logFd = mkstemp(pattern.data());
  logFile_ = pattern;
  int out[2];
  if (logFd < 0 || pipe(out) != 0) {
    error_ = "cannot make pipe or log file";
    return;
  }
  // Port 0 lets the system choose a free port, so servers running side by side do not collide.
  std::vector<std::string> args = {binary().string(), "--port", "0", "--content", contentDir.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // These pointers lead into the strings of args, which must not change until the spawn is done.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up its writing end, as otherwise the read below could never see the end of
  // the output if the child exits early.
  close(out[1]);
  close(logFd);
  if (rc != 0) {
    close(out[0]);
    error_ = "cannot start " + args[0];
    return;
  }
  pid_ = pid;

  // First line: "listening on 127.0.0.1:PORT", within a bounded wait.
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The line may come in pieces, so they are collected up to the line break. Each poll waits at
  // most 200 ms, which keeps the ten-second limit in force when nothing arrives.
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[256];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  const std::string prefix = "listening on 127.0.0.1:";
  // pid_ is already set here, so the destructor still stops a child that printed something else.
  if (line.rfind(prefix, 0) != 0) {
    error_ = "unexpected first line: \"" + line + "\"; log: " + log();
    return;
  }
  port_ = std::atoi(line.c_str() + prefix.size());
}

ServicesProcess::~ServicesProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    bool gone = false;
    // Up to 100 tries 20 ms apart give the child about two seconds to end by itself. After that it
    // is killed, and the last waitpid collects it so that no zombie remains.
    for (int i = 0; i < 100 && !gone; ++i) {
      gone = waitpid(pid_, &status, WNOHANG) == pid_;
      if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!gone) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  std::error_code ec;
  // The form with an error code does not throw when the file cannot be removed, which matters in a
  // destructor.
  std::filesystem::remove(logFile_, ec);
}

std::string ServicesProcess::log() const {
  std::ifstream in(logFile_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace fry::net::test
