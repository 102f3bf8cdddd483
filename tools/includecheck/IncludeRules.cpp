/*
 * Turns the Markdown tables of the notes into Rules and answers lookups on them. parseRules goes
 * line by line, and the current heading and the last header row decide where a row is stored;
 * cells splits the row at the bars and list splits a cell at the commas. ruleFor and libraryOf
 * then scan the filled tables without changing them.
 */
#include "tools/includecheck/IncludeRules.h"

#include <sstream>
#include <stdexcept>

namespace fry::includecheck {
namespace {

std::string trim(std::string s) {
  const char* ws = " \t`";
  // A blank string works too: the first erase gets npos and clears it, and in the second npos + 1
  // wraps to 0.
  s.erase(0, s.find_first_not_of(ws));
  s.erase(s.find_last_not_of(ws) + 1);
  return s;
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line.substr(line.find('|') + 1));
  while (std::getline(in, cell, '|')) out.push_back(trim(cell));
  // Drops the blank left by spaces after the closing bar. It also drops an empty second cell, so
  // "| tools | |" fails the two-cell test and an empty entry has to be written "-".
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

std::vector<std::string> list(const std::string& cell) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(cell);
  while (std::getline(in, item, ',')) {
    item = trim(item);
    if (!item.empty() && item != "-") out.push_back(item);
  }
  return out;
}

bool isFolderName(const std::string& s) {
  static const char* tops[] = {"runtime", "platform", "game", "app", "tools", "tests", "fuzz", "bench"};
  for (const char* t : tops)
    if (s == t || s.starts_with(std::string(t) + "/")) return true;
  return false;
}

}  // namespace

// For runtime/text/x the row "runtime/text" beats "runtime"; of two rows for the same folder the
// first wins. The pointer leads into the rules vector, so it must not outlive a change to it.
const Rule* Rules::ruleFor(const std::string& folder) const {
  const Rule* best = nullptr;
  for (const Rule& r : rules)
    if ((folder == r.folder || folder.starts_with(r.folder + "/")) && (!best || r.folder.size() > best->folder.size()))
      best = &r;
  return best;
}

std::optional<std::string> Rules::libraryOf(const std::string& include) const {
  // A path ending in "/" is a prefix, so "SDL2/" takes SDL2/SDL.h, while "SDL.h" has to match
  // whole.
  for (const auto& [name, paths] : libraryIncludes)
    for (const std::string& p : paths)
      if (p.ends_with("/") ? include.starts_with(p) : include == p) return name;
  return std::nullopt;
}

Rules parseRules(const std::string& markdown) {
  Rules rules;
  std::istringstream in(markdown);
  std::string line;
  bool inSection = false;
  enum class Table { None, Folders, Libraries, Headers } table = Table::None;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.starts_with("## ")) {
      inSection = line == "## Include rules";
      table = Table::None;
      continue;
    }
    if (!inSection || !line.starts_with("|")) {
      if (inSection && !line.starts_with("|")) table = Table::None;
      continue;
    }
    std::vector<std::string> c = cells(line);
    if (c.size() != 2) throw std::runtime_error("architecture notes line " + std::to_string(number) + ": a rule row has two cells");
    if (c[0] == "folder") {
      table = Table::Folders;
      continue;
    }
    if (c[0] == "library") {
      table = Table::Libraries;
      continue;
    }
    if (c[0] == "headers of") {
      table = Table::Headers;
      continue;
    }
    if (c[0].starts_with("---")) continue;
    if (table == Table::Libraries) {
      rules.libraryIncludes[c[0]] = list(c[1]);
    } else if (table == Table::Headers) {
      for (const std::string& folder : list(c[0])) rules.headersMayNot[folder] = list(c[1]);
    } else if (table == Table::Folders) {
      for (const std::string& folder : list(c[0])) {
        Rule r;
        r.folder = folder;
        // What is neither "*" nor under a known top folder counts as a library, so a misspelt
        // folder ends up in the library check after the loop.
        for (const std::string& item : list(c[1])) {
          if (item == "*") r.anything = true;
          else if (isFolderName(item)) r.folders.push_back(item);
          else r.libraries.push_back(item);
        }
        rules.rules.push_back(std::move(r));
      }
    }
  }
  if (rules.rules.empty()) throw std::runtime_error("the architecture notes have no \"## Include rules\" table");
  // Done after the whole text is read, so the library table may stand below the folder table.
  for (const Rule& r : rules.rules)
    for (const std::string& lib : r.libraries)
      if (!rules.libraryIncludes.count(lib))
        throw std::runtime_error("rule of " + r.folder + " names the library \"" + lib + "\", which the library table lacks");
  return rules;
}

}  // namespace fry::includecheck
