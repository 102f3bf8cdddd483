/*
 * Turns the command line into Options, or into nullopt with a message. parseOptions starts from
 * the defaults, goes through the arguments once from left to right and stops at the first bad one.
 * Fault switches go on to parseFaultRule and are kept in the order given, since faultFor lets
 * later rules win.
 */
#include "tools/services/Options.h"

#include <charconv>
#include <cstring>

namespace services {

const char* usageText() {
  return "usage: frybloom-services [--port N] [--content DIR] [--fault ROUTE:FAULTS]... [--lifeline-fd FD]\n"
         "  --port N       port on 127.0.0.1; 0 (default) picks a free one\n"
         "  --content DIR  content folder (default: the source tree's content/)\n"
         "  --fault R:S    fault on route R: delay=MS, status=CODE, malformed, drop (join with ',')\n"
         "  --lifeline-fd FD  stop when this pipe closes (the game that started us is gone)\n"
         "routes: consent/script consent/report privacypolicy cookie getAuth campaign/view\n"
         "        campaign/viewMoreapps sendData/impression sendData/click\n"
         "        sendData/moreappsImpression sendData/moreappsClick images\n"
         "        groups: consent, campaign, sendData, * (every route)\n"
         "The first line on stdout is \"listening on 127.0.0.1:PORT\".\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string* error) {
  Options o;
  o.contentDir = FRY_SOURCE_CONTENT;
  auto fail = [&](std::string why) -> std::optional<Options> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i on, so the loop does not read the value as a switch. It takes whatever comes next:
    // "--port --help" ends in "bad port: --help".
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after --help is still an error.
      o.help = true;
    } else if (arg == "--port") {
      const char* v = value();
      if (!v) return fail("--port needs a number");
      auto [end, ec] = std::from_chars(v, v + std::strlen(v), o.port);
      // end must have reached the terminating zero, which refuses "80x"; the test for a negative
      // port is needed because from_chars accepts "-1".
      if (ec != std::errc() || *end != '\0' || o.port < 0 || o.port > 65535) return fail("bad port: " + std::string(v));
    } else if (arg == "--content") {
      const char* v = value();
      if (!v) return fail("--content needs a folder");
      o.contentDir = v;
    } else if (arg == "--fault") {
      const char* v = value();
      if (!v) return fail("--fault needs ROUTE:FAULTS");
      auto rule = parseFaultRule(v, error);
      // parseFaultRule has already written *error, and fail would replace its message.
      if (!rule) return std::nullopt;
      o.faults.push_back(*rule);
    } else if (arg == "--lifeline-fd") {
      const char* v = value();
      if (!v) return fail("--lifeline-fd needs a file descriptor");
      auto [end, ec] = std::from_chars(v, v + std::strlen(v), o.lifelineFd);
      if (ec != std::errc() || *end != '\0' || o.lifelineFd < 0) return fail("bad file descriptor: " + std::string(v));
    } else {
      return fail("unknown argument: " + arg);
    }
  }
  return o;
}

}  // namespace services
