// Checks every #include of the tree against the include rules of docs/architecture.md.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include "tools/includecheck/IncludeCheck.h"

// Exits with 0 when no rule is broken, 1 when violations were printed, and 2 for a wrong call,
// unreadable notes or a malformed table, so a caller can tell a broken rule from a check that did
// not run.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frybloom-include-check SOURCE_ROOT\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  try {
    std::ifstream doc(root / "docs/architecture.md");
    if (!doc) throw std::runtime_error("cannot read docs/architecture.md under " + root.string());
    std::stringstream text;
    text << doc.rdbuf();
    auto rules = fry::includecheck::parseRules(text.str());
    auto violations = fry::includecheck::check(root, rules);
    for (const auto& v : violations) {
      if (v.include.empty()) std::printf("%s: %s\n", v.file.c_str(), v.why.c_str());
      else std::printf("%s:%d: #include %s: %s\n", v.file.c_str(), v.line, v.include.c_str(), v.why.c_str());
    }
    if (!violations.empty()) {
      std::printf("%zu includes break the rules of docs/architecture.md (\"Include rules\")\n", violations.size());
      return 1;
    }
    std::printf("every include keeps to the rules of docs/architecture.md\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frybloom-include-check: %s\n", e.what());
    return 2;
  }
}
