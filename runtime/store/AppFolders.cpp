/*
 * Works out where the app keeps its data, configuration, documents and pictures from environment
 * variables, with the desktop's user-dirs.dirs file as a late source for the last two. The home
 * folder is settled first because the defaults are built on it, then the data and configuration
 * bases, then each folder from its own list, where the first hit wins. Paths are only computed
 * here; no folder is created or checked for existence.
 */
#include "runtime/store/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fry::store {
namespace {

namespace fs = std::filesystem;

// An empty variable counts as unset, so callers fall through to their next source. absoluteVar
// also relies on this when it looks at the first character.
std::optional<std::string> nonEmpty(const AppFolders::Environment& env, std::string_view name) {
  auto value = env(name);
  if (value && !value->empty()) return value;
  return std::nullopt;
}

fs::path homeFrom(const AppFolders::Environment& env) {
  if (auto v = nonEmpty(env, "FRYBLOOM_HOME_DIR")) return *v;
  if (auto v = nonEmpty(env, "HOME")) return *v;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  // Last resort, for a user with neither variable set and no usable password entry.
  return fs::temp_directory_path();
}

// XDG base directories must be absolute; relative ones are ignored by the standard.
std::optional<fs::path> absoluteVar(const AppFolders::Environment& env, std::string_view name) {
  auto v = nonEmpty(env, name);
  if (!v || (*v)[0] != '/') return std::nullopt;
  return fs::path(*v);
}

// user-dirs.dirs holds shell-style lines: XDG_DOCUMENTS_DIR="$HOME/Documents". Read it as
// text; never hand it to a shell.
std::optional<fs::path> fromUserDirs(const fs::path& configHome, const fs::path& home, std::string_view name) {
  std::ifstream in(configHome / "user-dirs.dirs");
  std::string line;
  const std::string key = std::string(name) + "=";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Cuts "$HOME/" (6 characters) or a bare "$HOME" (5), so "$HOME/Docs" becomes home / "Docs".
    // With the slash left on, the right side would be absolute and operator/ would drop home.
    if (value.rfind("$HOME", 0) == 0) return home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
    if (!value.empty() && value[0] == '/') return fs::path(value);
    // The first line with the key decides, even when its value is unusable; the caller then takes
    // its default.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

AppFolders AppFolders::fromEnvironment(std::string_view appName) {
  return fromEnvironment(
      [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the copy.
        const char* v = std::getenv(std::string(name).c_str());
        if (!v) return std::nullopt;
        return std::string(v);
      },
      appName);
}

AppFolders AppFolders::fromEnvironment(const Environment& env, std::string_view appName) {
  AppFolders f;
  f.homeDir = homeFrom(env);
  const std::string app(appName);

  fs::path dataHome = absoluteVar(env, "XDG_DATA_HOME").value_or(f.homeDir / ".local" / "share");
  fs::path configHome = absoluteVar(env, "XDG_CONFIG_HOME").value_or(f.homeDir / ".config");

  if (auto v = nonEmpty(env, "FRYBLOOM_DATA_DIR")) f.privateDir = *v;
  else f.privateDir = dataHome / app;

  if (auto v = nonEmpty(env, "FRYBLOOM_CONFIG_DIR")) f.configDir = *v;
  else f.configDir = configHome / app;

  if (auto v = nonEmpty(env, "FRYBLOOM_DOCUMENTS_DIR")) f.documentsDir = *v;
  else if (auto x = absoluteVar(env, "XDG_DOCUMENTS_DIR")) f.documentsDir = *x;
  else if (auto u = fromUserDirs(configHome, f.homeDir, "XDG_DOCUMENTS_DIR")) f.documentsDir = *u;
  else f.documentsDir = f.homeDir / "Documents";

  if (auto v = nonEmpty(env, "FRYBLOOM_PICTURES_DIR")) f.picturesDir = *v;
  else if (auto x = absoluteVar(env, "XDG_PICTURES_DIR")) f.picturesDir = *x;
  else if (auto u = fromUserDirs(configHome, f.homeDir, "XDG_PICTURES_DIR")) f.picturesDir = *u;
  else f.picturesDir = f.homeDir / "Pictures";
  return f;
}

}  // namespace fry::store
