/*
 * Checks how the application's folders are worked out from environment variables. Each case hands
 * a map of made-up variables to foldersFor, which serves it as the lookup function, so the
 * process's real environment plays no part. Some cases also write a user-dirs.dirs file into a
 * temporary folder and point XDG_CONFIG_HOME at it. The tables pin the order of precedence among
 * the sources.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "runtime/store/AppFolders.h"
#include "tests/support/TempDir.h"

namespace fry::store {
namespace {

AppFolders foldersFor(std::map<std::string, std::string> vars) {
  // The lambda holds its own copy of the map, so it does not depend on the parameter's lifetime.
  // An unset variable gives nullopt, which stays distinct from one set to an empty string.
  return AppFolders::fromEnvironment([vars](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  });
}

TEST(AppFolders, FollowsXdgWithOverrides) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string privateDir, configDir, documentsDir, homeDir;
  };
  // The data and config folders get the application's name appended to the XDG value, while
  // XDG_DOCUMENTS_DIR and the FRYBLOOM_ overrides are taken as they stand: /d becomes /d/frybloom,
  // but /docs stays /docs.
  const std::vector<Case> cases = {
      {{{"HOME", "/h"}}, "/h/.local/share/frybloom", "/h/.config/frybloom", "/h/Documents", "/h"},
      {{{"HOME", "/h"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DOCUMENTS_DIR", "/docs"}},
       "/d/frybloom", "/c/frybloom", "/docs", "/h"},
      // Relative XDG values are ignored, as the standard says.
      {{{"HOME", "/h"}, {"XDG_DATA_HOME", "rel"}}, "/h/.local/share/frybloom", "/h/.config/frybloom",
       "/h/Documents", "/h"},
      {{{"HOME", "/h"}, {"XDG_DATA_HOME", "/d"}, {"FRYBLOOM_DATA_DIR", "/t/data"},
        {"FRYBLOOM_CONFIG_DIR", "/t/config"}, {"FRYBLOOM_DOCUMENTS_DIR", "/t/docs"}, {"FRYBLOOM_HOME_DIR", "/t/home"}},
       "/t/data", "/t/config", "/t/docs", "/t/home"},
  };
  for (const auto& c : cases) {
    AppFolders f = foldersFor(c.env);
    EXPECT_EQ(f.privateDir, c.privateDir);
    EXPECT_EQ(f.configDir, c.configDir);
    EXPECT_EQ(f.documentsDir, c.documentsDir);
    EXPECT_EQ(f.homeDir, c.homeDir);
  }
}

TEST(AppFolders, DocumentsFromUserDirsFile) {
  test::TempDir dir;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is looked up.
  std::ofstream(dir.path() / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  // $HOME in the file must expand to the HOME given here, /h, and not to that of the user running
  // the test.
  AppFolders f = foldersFor({{"HOME", "/h"}, {"XDG_CONFIG_HOME", dir.path().string()}});
  EXPECT_EQ(f.documentsDir, "/h/Dokumente");
}

// Saved pictures go to the pictures folder: the override, the XDG variable, the user-dirs line, ~/Pictures.
TEST(AppFolders, PicturesFolder) {
  test::TempDir dir;
  std::ofstream(dir.path() / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::string config = dir.path().string();
  struct Case {
    std::map<std::string, std::string> env;
    std::string picturesDir;
  };
  // From the second row on, each source is tried against a weaker one: the file's line beats the
  // default, the variable beats the file, and the override beats the variable. A relative variable
  // counts as unset.
  const std::vector<Case> cases = {
      {{{"HOME", "/h"}}, "/h/Pictures"},
      {{{"HOME", "/h"}, {"XDG_CONFIG_HOME", config}}, "/h/Bilder"},
      {{{"HOME", "/h"}, {"XDG_CONFIG_HOME", config}, {"XDG_PICTURES_DIR", "/pics"}}, "/pics"},
      {{{"HOME", "/h"}, {"XDG_PICTURES_DIR", "relative"}}, "/h/Pictures"},
      {{{"HOME", "/h"}, {"XDG_PICTURES_DIR", "/pics"}, {"FRYBLOOM_PICTURES_DIR", "/t/pics"}}, "/t/pics"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picturesDir);
    EXPECT_EQ(foldersFor(c.env).picturesDir, c.picturesDir);
  }
}

}  // namespace
}  // namespace fry::store
