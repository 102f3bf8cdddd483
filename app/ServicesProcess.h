#pragma once
#include <string>
#include <sys/types.h>

namespace frybloom::app {

// The local publisher services, started for one run of the game on a free loopback port.
// They live no longer than the game: they get a signal when the game dies (even of kill -9)
// and also watch a pipe that closes with it; they run in a process group of their own, so a
// terminal's Ctrl-C reaches the game, which stops them.
class ServicesProcess {
 public:
  ~ServicesProcess();
  // Starts the program and waits for its "listening on" line; false with a message on failure.
  bool start(const std::string& program, std::string& error);
  const std::string& baseAddress() const { return base_; }
  void stop();

 private:
  pid_t pid_ = -1;
  int lifeline_ = -1;  // write end of the pipe the services watch
  std::string base_;
};

}  // namespace frybloom::app
