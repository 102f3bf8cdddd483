#include "app/ServicesProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frybloom::app {
namespace {

// The file descriptor the services read their lifeline from (see tools/services).
constexpr int kLifelineFd = 3;

void closeBoth(int fds[2]) {
  close(fds[0]);
  close(fds[1]);
}

}  // namespace

ServicesProcess::~ServicesProcess() { stop(); }

bool ServicesProcess::start(const std::string& program, std::string& error) {
  int out[2], life[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  if (pipe2(life, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    closeBoth(out);
    return false;
  }
  std::string port = "0", fd = std::to_string(kLifelineFd);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--port"), port.data(),
                  const_cast<char*>("--lifeline-fd"), fd.data(), nullptr};
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    closeBoth(out);
    closeBoth(life);
    return false;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);  // the game died before the signal was armed
    if (dup2(out[1], STDOUT_FILENO) < 0 || dup2(life[0], kLifelineFd) < 0) _exit(127);
    execv(program.c_str(), argv);
    _exit(127);
  }
  setpgid(pid, pid);  // also from this side, so the group exists before either goes on
  pid_ = pid;
  close(out[1]);
  close(life[0]);
  lifeline_ = life[1];

  std::string line;
  pollfd pfd{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos) {
    if (poll(&pfd, 1, 5000) <= 0) break;
    char buf[256];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  const std::string prefix = "listening on ";
  auto at = line.find(prefix);
  if (at == std::string::npos) {
    error = program + " did not say where it listens";
    stop();
    return false;
  }
  std::string addr = line.substr(at + prefix.size());
  addr = addr.substr(0, addr.find_first_of("\r\n"));
  base_ = "http://" + addr + "/";
  return true;
}

namespace {
constexpr int kStopBoundMs = 200;
constexpr int kStopPollMs = 5;
}  // namespace

void ServicesProcess::stop() {
  if (lifeline_ >= 0) {
    close(lifeline_);
    lifeline_ = -1;
  }
  if (pid_ <= 0) return;
  // Asked to stop, the services wait for open keep-alive connections to time out (seconds); the game does
  // not wait for that: a short bound, then the process is ended.
  kill(pid_, SIGTERM);
  int status = 0;
  bool gone = false;
  for (int waited = 0; waited < kStopBoundMs && !gone; waited += kStopPollMs) {
    pid_t r = waitpid(pid_, &status, WNOHANG);
    gone = r == pid_ || (r < 0 && errno != EINTR);
    if (!gone) usleep(kStopPollMs * 1000);
  }
  if (!gone) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

}  // namespace frybloom::app
