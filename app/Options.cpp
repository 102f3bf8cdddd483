#include "app/Options.h"

#include <cstdlib>

namespace frybloom::app {

const char* usageText() {
  return "usage: frybloom [options]\n"
         "  --headless            no window and no audio device; frames run on the manual clock\n"
         "  --seconds S           stop after S seconds of game time\n"
         "  --until LABEL         stop when the root shows scene LABEL (exit 0; 3 when never reached)\n"
         "  --report FILE         write a JSON summary of the run\n"
         "  --simulate-ads        stand-in adverts for both networks\n"
         "  --with-services       start the local publisher services for this run and use them\n"
         "  --set NAME=VALUE      override a setting (also FRYBLOOM_NAME in the environment)\n"
         "  --autoplay            the game plays itself (headless)\n"
         "  --recipe 1|2|both     what the autoplay plays (default 1)\n"
         "  --storyboard DIR      PNGs of every scene entry and arrow target, and a contact sheet\n"
         "  --monkey SEED         random taps, drags, keys and trips to the background\n"
         "  --print-consent       print the stored consent answers as JSON and exit\n"
         "  --help                this text\n"
         "environment:\n"
         "  FRYBLOOM_ASSETS       folder of the symbol library and the art (default: the source tree's assets/)\n"
         "  FRYBLOOM_SOUNDS       folder of the sounds (default: the generated sounds of the build)\n"
         "  FRYBLOOM_DATA_DIR     the game's private storage (stores, files); also FRYBLOOM_CONFIG_DIR,\n"
         "                        FRYBLOOM_DOCUMENTS_DIR, FRYBLOOM_HOME_DIR\n";
}

namespace {
double parseNumber(const std::string& flag, const std::string& v) {
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  if (v.empty() || *end || !(d > 0)) throw UsageError(flag + " needs a positive number, not \"" + v + "\"");
  return d;
}
}  // namespace

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError(a + " needs a value");
      return argv[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--seconds") o.seconds = parseNumber(a, value());
    else if (a == "--until") o.until = value();
    else if (a == "--report") o.report = value();
    else if (a == "--simulate-ads") o.simulateAds = true;
    else if (a == "--with-services") o.withServices = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--recipe") {
      o.recipe = value();
      if (o.recipe != "1" && o.recipe != "2" && o.recipe != "both")
        throw UsageError("--recipe takes 1, 2 or both, not \"" + o.recipe + "\"");
    } else if (a == "--storyboard") o.storyboard = value();
    else if (a == "--monkey") {
      std::string v = value();
      char* end = nullptr;
      unsigned long seed = std::strtoul(v.c_str(), &end, 10);
      if (v.empty() || *end) throw UsageError("--monkey needs a whole number seed, not \"" + v + "\"");
      o.monkeySeed = static_cast<unsigned>(seed);
    } else if (a == "--set") {
      std::string v = value();
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) throw UsageError("--set takes NAME=VALUE, not \"" + v + "\"");
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--print-consent") o.printConsent = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else throw UsageError("unknown option " + a);
  }
  if ((o.autoplay || o.monkeySeed) && !o.headless) throw UsageError("--autoplay and --monkey need --headless");
  if (o.autoplay && o.monkeySeed) throw UsageError("--autoplay and --monkey do not go together");
  return o;
}

}  // namespace frybloom::app
