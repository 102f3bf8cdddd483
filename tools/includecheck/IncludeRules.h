#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fry::includecheck {

// One row of the "Include rules" table: what the files under `folder` may include besides their own
// module and the standard library.
struct Rule {
  std::string folder;                 // "runtime/text"
  std::vector<std::string> folders;   // modules it may include, as folder prefixes ("runtime", "game/ports")
  std::vector<std::string> libraries; // library names of the library table
  bool anything = false;              // "*"
};

struct Rules {
  std::vector<Rule> rules;
  std::map<std::string, std::vector<std::string>> libraryIncludes;  // "SDL2" -> {"SDL.h", "SDL2/"}
  // Libraries that the headers (.h) under a folder may not include, so that what includes them stays lean.
  std::map<std::string, std::vector<std::string>> headersMayNot;  // "runtime/display" -> {"nlohmann"}
  // The row of the longest folder that holds `folder` ("" and none when no row does).
  const Rule* ruleFor(const std::string& folder) const;
  // The library an <include> belongs to, or none for the standard library and the system.
  std::optional<std::string> libraryOf(const std::string& angleInclude) const;
};

// Reads the tables under the "## Include rules" heading of the architecture notes. Throws
// std::runtime_error naming the line when a table is malformed or missing.
Rules parseRules(const std::string& markdown);

}  // namespace fry::includecheck
