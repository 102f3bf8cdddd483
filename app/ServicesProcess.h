#pragma once
#include <string>
#include <sys/types.h>

namespace frybloom::app {

// The local publisher services, started for one run of the game on a free loopback port.
class ServicesProcess {
 public:
  ~ServicesProcess();
  // Starts the program and waits for its "listening on" line; false with a message on failure.
  bool start(const std::string& program, std::string& error);
  const std::string& baseAddress() const { return base_; }
  void stop();

 private:
  pid_t pid_ = -1;
  std::string base_;
};

}  // namespace frybloom::app
