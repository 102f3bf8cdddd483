/*
 * Turns the command line into an Options value, or throws UsageError, which main prints above the
 * usage text before it returns 2. One pass over the arguments fills the fields; rules that join
 * several flags wait until the loop is done, so flags may come in any order. A flag given twice
 * keeps its last value, but the --set pairs are all kept in order, for main to apply after the
 * environment.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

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
         "  --lang CODE           play as on a device set to this language (de, ar, pt-BR ...); a language\n"
         "                        picked in the game's own picker and kept wins over it\n"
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

constexpr double kMaxSeconds = 7 * 24 * 3600;  // a week of game time: any longer run is a mistake

bool allDigits(const std::string& v) {
  // An empty string is refused apart, because all_of is true for an empty range.
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Plain decimal only: strtod would also take "inf", "nan", "0x10" and "1e3".
double parseSeconds(const std::string& flag, const std::string& v) {
  // A second dot lands in the fraction and fails there: "90", "1.5" and ".5" pass, while "5.",
  // "1.2.3" and "-1" do not.
  auto dot = v.find('.');
  std::string whole = v.substr(0, dot), fraction = dot == std::string::npos ? "0" : v.substr(dot + 1);
  bool decimal = (allDigits(whole) || (whole.empty() && dot != std::string::npos)) && allDigits(fraction);
  double d = decimal ? std::strtod(v.c_str(), nullptr) : 0;
  // For a well-formed number only the range is left: "0.0" is refused, 604800 is the largest value
  // taken, and strtod's infinity for a huge one fails the upper limit.
  if (!decimal || !(d > 0) || d > kMaxSeconds)
    throw UsageError(flag + " takes a decimal number of seconds above 0 and at most " +
                     std::to_string(static_cast<long>(kMaxSeconds)) + ", not \"" + v + "\"");
  return d;
}

unsigned parseSeed(const std::string& flag, const std::string& v) {
  unsigned seed = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
  // A number too big for unsigned shows in ec; "12x" stops at the x and leaves end short of the
  // text.
  if (!allDigits(v) || ec != std::errc() || end != v.data() + v.size())
    throw UsageError(flag + " takes a whole number from 0 to " + std::to_string(std::numeric_limits<unsigned>::max()) +
                     ", not \"" + v + "\"");
  return seed;
}

}  // namespace

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves the loop's own i, so a branch may call it only once. The next argument is taken as it
    // stands, even with a leading dash.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError(a + " needs a value");
      return argv[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--seconds") o.seconds = parseSeconds(a, value());
    else if (a == "--until") o.until = value();
    else if (a == "--report") o.report = value();
    else if (a == "--simulate-ads") o.simulateAds = true;
    else if (a == "--with-services") o.withServices = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--recipe") {
      // Checked here because makeAgent plays recipe 1 for anything but "2" and "both".
      o.recipe = value();
      if (o.recipe != "1" && o.recipe != "2" && o.recipe != "both")
        throw UsageError("--recipe takes 1, 2 or both, not \"" + o.recipe + "\"");
    } else if (a == "--storyboard") o.storyboard = value();
    else if (a == "--lang") {
      o.lang = value();
      // Only the shape is checked: "pt-BR" passes, "-de" does not. The casts are needed because
      // isalpha and isalnum are undefined for negative char values.
      bool ok = !o.lang.empty() && o.lang.size() <= 10 && std::isalpha(static_cast<unsigned char>(o.lang[0]));
      for (char c : o.lang) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
      if (!ok) throw UsageError("--lang takes a language code such as de, ar or pt-BR, not \"" + o.lang + "\"");
    }
    else if (a == "--monkey") {
      o.monkeySeed = parseSeed(a, value());
    } else if (a == "--set") {
      std::string v = value();
      auto eq = v.find('=');
      // The first '=' splits, so "A=b=c" gives "A" and "b=c", and "A=" gives an empty value.
      if (eq == std::string::npos || eq == 0) throw UsageError("--set takes NAME=VALUE, not \"" + v + "\"");
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--print-consent") o.printConsent = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else throw UsageError("unknown option " + a);
  }
  // Only runHeadless makes an agent. The seed is tested for being present, so --monkey 0 counts
  // too.
  if ((o.autoplay || o.monkeySeed) && !o.headless) throw UsageError("--autoplay and --monkey need --headless");
  // makeAgent returns a single agent and looks at the seed first, so the autoplay would be dropped
  // without a word.
  if (o.autoplay && o.monkeySeed) throw UsageError("--autoplay and --monkey do not go together");
  return o;
}

}  // namespace frybloom::app
