#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fry::store {

// The app's folders on the desktop. Each has a FRYBLOOM_* override so a test can point the
// whole game at an empty folder:
//   privateDir   FRYBLOOM_DATA_DIR, else $XDG_DATA_HOME/<app>, else ~/.local/share/<app>
//   configDir    FRYBLOOM_CONFIG_DIR, else $XDG_CONFIG_HOME/<app>, else ~/.config/<app>
//   documentsDir FRYBLOOM_DOCUMENTS_DIR, else $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR
//                line of user-dirs.dirs, else ~/Documents
//   picturesDir  FRYBLOOM_PICTURES_DIR, else $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR
//                line of user-dirs.dirs, else ~/Pictures
//   homeDir      FRYBLOOM_HOME_DIR, else $HOME, else the password database entry
struct AppFolders {
  std::filesystem::path privateDir;
  std::filesystem::path configDir;
  std::filesystem::path documentsDir;
  std::filesystem::path picturesDir;
  std::filesystem::path homeDir;

  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  static AppFolders fromEnvironment(std::string_view appName = "frybloom");
  // Same rules over a given environment (tests).
  static AppFolders fromEnvironment(const Environment& env, std::string_view appName = "frybloom");
};

}  // namespace fry::store
