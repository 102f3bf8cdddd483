/*
 * Checks which addresses may be handed to the desktop's opener and how the launch is made. Most
 * tests give ExternalLinks a launcher and a log function of their own, so they see the exact
 * arguments and log lines without opening anything. The spawn test starts a real process, and the
 * last one covers the desktop's network change source.
 */
#include <gtest/gtest.h>

#include "runtime/net/ExternalLinks.h"
#include "runtime/net/NetworkChanges.h"

namespace fry::net {
namespace {

// A scheme on the list is not enough. Its case does not matter, but something must follow it, http
// needs a host after the two slashes, and spaces or line breaks rule the address out. Text
// beginning with a dash is refused too, since a command could read it as an option.
TEST(ExternalLinks, SchemeAllowList) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://play.example.com/store/apps/details?id=air.com.fry", true},
      {"http://example.com/", true},
      {"HTTPS://example.com", true},
      {"market://details?id=air.com.fry", true},
      {"itms-apps://itunes.example.com/app/id123", true},
      {"itms-appss://apps.example.com/app/id123", true},
      {"amzn://apps/android?p=air.com.fry", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,hi", false},
      {"ftp://example.com/x", false},
      {"intent://x#Intent;end", false},
      {"sms:123", false},
      {"http:/example.com", false},
      {"http:///etc/passwd", false},
      {"https:", false},
      {"market:", false},
      {"--help", false},
      {"-x https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--x", false},
      {"", false},
      {"example.com", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(isAllowedExternalLink(url), allowed) << url;
}

TEST(ExternalLinks, LaunchesXdgOpenWithTheUrlAsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  std::vector<std::string> logged;
  ExternalLinks links([&](const std::vector<std::string>& argv) { launched.push_back(argv); return true; },
                      [&](std::string_view line) { logged.emplace_back(line); });
  EXPECT_TRUE(links.open("market://details?id=air.com.fry&x=$(reboot)"));
  ASSERT_EQ(launched.size(), 1u);
  // The address stays one element of the argument list, with & and $(reboot) as plain text,
  // because no shell reads it.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "market://details?id=air.com.fry&x=$(reboot)"}));
  EXPECT_TRUE(logged.empty());
}

TEST(ExternalLinks, RefusedLinkIsLoggedAndNotLaunched) {
  int launches = 0;
  std::vector<std::string> logged;
  ExternalLinks links([&](const std::vector<std::string>&) { return ++launches, true; },
                      [&](std::string_view line) { logged.emplace_back(line); });
  EXPECT_FALSE(links.open("file:///etc/passwd\n[fake] line"));
  EXPECT_EQ(launches, 0);
  ASSERT_EQ(logged.size(), 1u);
  // The line break is written out as \x0a, so a refused address cannot begin a second log line.
  EXPECT_EQ(logged[0], "[links] refused external link: file:///etc/passwd\\x0a[fake] line");
}

TEST(ExternalLinks, LauncherFailureIsReported) {
  std::vector<std::string> logged;
  ExternalLinks links([](const std::vector<std::string>&) { return false; },
                      [&](std::string_view line) { logged.emplace_back(line); });
  EXPECT_FALSE(links.open("https://example.com/"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("could not start"), std::string::npos);
}

TEST(ExternalLinks, SpawnRunsAProgramWithoutAShell) {
  // The program true ignores its arguments, so the shell syntax in the second one must have no
  // effect. A program that does not exist and an empty list both give false.
  EXPECT_TRUE(spawnDetached({"true", "$(false); exit 1"}));
  EXPECT_FALSE(spawnDetached({"/nonexistent/program"}));
  EXPECT_FALSE(spawnDetached({}));
}

TEST(NetworkChanges, DesktopReportsUnavailable) {
  auto changes = makeDesktopNetworkChanges();
  EXPECT_FALSE(changes->available());
  // Without a source there is no subscription either, so callers have to accept a null result.
  EXPECT_EQ(changes->subscribe([] {}), nullptr);
}

}  // namespace
}  // namespace fry::net
