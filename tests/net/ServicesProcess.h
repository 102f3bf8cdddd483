#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace fry::net::test {

// frybloom-services started on a free loopback port for one test, stopped afterwards.
// Its stderr (the request log) goes to a file the test can read.
class ServicesProcess {
 public:
  ServicesProcess(const std::filesystem::path& contentDir, const std::vector<std::string>& extraArgs = {});
  ~ServicesProcess();
  ServicesProcess(const ServicesProcess&) = delete;
  ServicesProcess& operator=(const ServicesProcess&) = delete;

  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::string log() const;
  const std::string& startError() const { return error_; }

  static std::filesystem::path binary();

 private:
  int pid_ = -1;
  int port_ = 0;
  std::filesystem::path logFile_;
  std::string error_;
};

}  // namespace fry::net::test
