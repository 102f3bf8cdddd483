#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/services/Faults.h"

namespace services {

struct Options {
  int port = 0;  // 0: any free port
  std::string contentDir;
  std::vector<FaultRule> faults;
  int lifelineFd = -1;  // a pipe whose closing means: stop
  bool help = false;
};

// nullopt with *error for a bad command line.
std::optional<Options> parseOptions(int argc, char** argv, std::string* error);
const char* usageText();

}  // namespace services
