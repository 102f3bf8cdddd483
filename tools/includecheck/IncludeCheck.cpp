#include "tools/includecheck/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace fry::includecheck {
namespace {

namespace fs = std::filesystem;

// The slash keeps the match on whole folder names: "game/ports" lies within "game", "gameplay"
// does not.
bool within(const std::string& folder, const std::string& prefix) {
  return folder == prefix || folder.starts_with(prefix + "/");
}

// The module a folder belongs to: the folder of the row that governs it.
std::string moduleOf(const Rules& rules, const std::string& folder) {
  const Rule* r = rules.ruleFor(folder);
  return r ? r->folder : folder;
}

using Graph = std::map<std::string, std::set<std::string>>;

void checkFile(const fs::path& root, const fs::path& file, const Rules& rules, std::vector<Violation>& out,
               Graph& graph) {
  const std::string rel = fs::relative(file, root).generic_string();
  const std::string folder = fs::path(rel).parent_path().generic_string();
  const Rule* rule = rules.ruleFor(folder);
  if (!rule) {
    out.push_back({rel, 0, "", "no include rule covers the folder " + folder});
    return;
  }
  // Every matching row counts here, unlike in ruleFor: a header in runtime/display collects the
  // bans of runtime and of runtime/display.
  std::vector<std::string> banned;
  if (rel.ends_with(".h"))
    for (const auto& [f, libs] : rules.headersMayNot)
      if (within(folder, f)) banned.insert(banned.end(), libs.begin(), libs.end());

  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::smatch m;
    if (!std::regex_search(line, m, includeLine)) continue;
    const std::string what = m[2];
    if (m[1] == "<") {
      auto lib = rules.libraryOf(what);
      if (!lib) continue;
      // Tested before the row's own libraries, so that a ban holds even where the row says "*".
      if (std::find(banned.begin(), banned.end(), *lib) != banned.end())
        out.push_back({rel, number, what, "headers under " + folder + " may not include " + *lib});
      else if (!rule->anything && std::find(rule->libraries.begin(), rule->libraries.end(), *lib) == rule->libraries.end())
        out.push_back({rel, number, what, rule->folder + " may not use " + *lib});
      continue;
    }
    // A quoted include names a file from the root, or one next to the including file.
    std::string target = what;
    // weakly_canonical resolves "..", so "../B.h" in game/ports/A.h becomes game/B.h and can be
    // matched to a row.
    if (!fs::exists(root / target) && fs::exists(file.parent_path() / what))
      target = fs::relative(fs::weakly_canonical(file.parent_path() / what), root).generic_string();
    const std::string targetFolder = fs::path(target).parent_path().generic_string();
    const std::string targetModule = moduleOf(rules, targetFolder);
    // Recorded before the permission test, so includes that a row allows still count in the loop
    // search.
    if (targetModule != rule->folder) graph[rule->folder].insert(targetModule);
    if (rule->anything || targetModule == rule->folder) continue;
    // The target's module is compared, not its folder. If only "game" has a row, an include of
    // game/ports/X.h has the module "game", and a row that allows just "game/ports" refuses it.
    bool allowed = std::any_of(rule->folders.begin(), rule->folders.end(),
                               [&](const std::string& f) { return within(targetModule, f); });
    if (!allowed) out.push_back({rel, number, what, rule->folder + " may not include " + targetModule});
  }
}

// Modules that include each other round a loop (strongly connected, Tarjan), each loop once.
std::vector<std::vector<std::string>> loops(const Graph& graph) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> out;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    // With a -> b and b -> a: a gets 0 and b gets 1, b finds a on the stack so low[b] becomes 0,
    // and only a keeps low equal to index, so a pops both as one loop.
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    auto it = graph.find(v);
    if (it != graph.end())
      for (const std::string& w : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          // A visited module that has left the stack belongs to a finished component and must not
          // lower low.
          low[v] = std::min(low[v], index[w]);
        }
      }
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    if (component.size() > 1) {
      std::sort(component.begin(), component.end());
      out.push_back(component);
    }
  };
  for (const auto& [v, edges] : graph)
    if (!index.count(v)) visit(v);
  return out;
}

}  // namespace

std::vector<Violation> check(const fs::path& root, const Rules& rules) {
  std::vector<Violation> out;
  Graph graph;
  for (const std::string& top : kCheckedFolders) {
    if (!fs::exists(root / top)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) checkFile(root, f, rules, out, graph);
  }
  // The rows could allow a loop (a includes b, b includes a); the code may not have one.
  for (const auto& loop : loops(graph)) {
    std::string names;
    for (const std::string& m : loop) names += (names.empty() ? "" : ", ") + m;
    out.push_back({loop.front(), 0, "", "these modules include each other in a loop: " + names});
  }
  return out;
}

}  // namespace fry::includecheck
