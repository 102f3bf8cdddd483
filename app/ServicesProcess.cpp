#include "app/ServicesProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace frybloom::app {

ServicesProcess::~ServicesProcess() { stop(); }

bool ServicesProcess::start(const std::string& program, std::string& error) {
  int fds[2];
  if (pipe(fds) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string port = "0";
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--port"), port.data(), nullptr};
  int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    pid_ = -1;
    error = "cannot start " + program + ": " + std::strerror(rc);
    return false;
  }
  std::string line;
  pollfd pfd{fds[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos) {
    if (poll(&pfd, 1, 5000) <= 0) break;
    char buf[256];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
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

void ServicesProcess::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace frybloom::app
