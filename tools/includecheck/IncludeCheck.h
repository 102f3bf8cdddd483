#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/includecheck/IncludeRules.h"

namespace fry::includecheck {

struct Violation {
  std::string file;  // relative to the root
  int line = 0;
  std::string include;
  std::string why;
};

// The folders of the tree whose sources are checked.
inline const std::vector<std::string> kCheckedFolders = {"runtime", "platform", "game", "app", "tools", "tests", "fuzz", "bench"};

// Every #include of every .h and .cpp under the checked folders of `root` against the rules, and no two
// modules including each other, directly or round a longer loop.
std::vector<Violation> check(const std::filesystem::path& root, const Rules& rules);

}  // namespace fry::includecheck
