/*
 * Checks a link against a short list of schemes and hands it to xdg-open as a separate process.
 * ExternalLinks::open ties the steps together: check, launch, and a log line if either fails. The
 * launcher and log are replaceable functions, with spawnDetached and stderr as defaults.
 */
#include "runtime/net/ExternalLinks.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <thread>

extern char** environ;

namespace fry::net {
namespace {

std::string lowerScheme(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    // The character functions are undefined for negative values, which a plain char can hold.
    auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    scheme.push_back(static_cast<char>(std::tolower(u)));
  }
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  return scheme;
}

// Shown in a log line: control characters escaped, length bounded.
std::string printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 300)) {
    auto u = static_cast<unsigned char>(c);
    // A newline becomes the four characters \x0a, so a link cannot break the log line in two.
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out.push_back(c);
    }
  }
  if (text.size() > 300) out += "...";
  return out;
}

void logToStderr(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

bool isAllowedExternalLink(std::string_view url) {
  if (url.empty() || url.size() > 4096) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  std::string scheme = lowerScheme(url);
  std::string_view rest = url.substr(scheme.size() + (scheme.empty() ? 0 : 1));
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
  if (scheme == "market" || scheme == "itms-apps" || scheme == "itms-appss" || scheme == "amzn") return !rest.empty();
  return false;
}

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers refer to the strings in `argv`, which outlive the spawn call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // Returns an error number directly instead of setting errno.
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  // A child nobody waits for would stay a zombie, so a thread waits for it and retries when a
  // signal interrupts.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// An empty log falls back to stderr; an empty launcher makes open() report a failure.
ExternalLinks::ExternalLinks(LinkLauncher launcher, LinkLog log)
    : launcher_(std::move(launcher)), log_(log ? std::move(log) : LinkLog(logToStderr)) {}

bool ExternalLinks::open(std::string_view url) const {
  if (!isAllowedExternalLink(url)) {
    log_("[links] refused external link: " + printable(url));
    return false;
  }
  // The address is one argument of its own, so its characters need no quoting. Success means the
  // program started, not that a page opened.
  if (!launcher_ || !launcher_({"xdg-open", std::string(url)})) {
    log_("[links] could not start xdg-open for " + printable(url));
    return false;
  }
  return true;
}

}  // namespace fry::net
