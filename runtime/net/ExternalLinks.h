#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fry::net {

// Starts a program with the given arguments (argv[0] is looked up in PATH); true when it
// started. Never goes through a shell.
using LinkLauncher = std::function<bool(const std::vector<std::string>& argv)>;
using LinkLog = std::function<void(std::string_view line)>;

// http and https with a host, and the app-store schemes (market:, itms-apps:, itms-appss:,
// amzn:); no spaces or control characters.
bool isAllowedExternalLink(std::string_view url);

// posix_spawnp with stdin from /dev/null; the child is reaped in the background.
bool spawnDetached(const std::vector<std::string>& argv);

// Opens store pages and web pages in the system's browser through xdg-open.
class ExternalLinks {
 public:
  explicit ExternalLinks(LinkLauncher launcher = spawnDetached, LinkLog log = nullptr);

  // False, with a log line, for a refused address or a launcher that failed.
  bool open(std::string_view url) const;

 private:
  LinkLauncher launcher_;
  LinkLog log_;
};

}  // namespace fry::net
