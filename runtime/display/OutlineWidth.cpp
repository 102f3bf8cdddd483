/*
 * Widens outlines by editing the SVG as plain text, with no XML parser. A first pass visits the
 * start tags and notes where each stroke width stands, its value and whether the same tag strokes
 * in the outline colour. A second pass works out the new widths, looking one stroke ahead for
 * borders. The numbers are then spliced into a copy, and the rest of the text stays byte for byte
 * the same.
 */
#include "runtime/display/OutlineWidth.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

namespace fry {
namespace {

// The test is strict: a stroke of exactly 8 is still widened as a whole.
constexpr double kWidestPlainOutline = 8;

struct Width {
  std::size_t at, len;  // the number's place in the text
  double value;
};

bool equalsNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The value of attribute `name` inside one start tag [begin, end), as "name=\"v\"" or "name:v" (style).
std::optional<std::pair<std::size_t, std::size_t>> valueOf(const std::string& s, std::size_t begin, std::size_t end,
                                                           const std::string& name) {
  for (std::size_t at = s.find(name, begin); at != std::string::npos && at < end; at = s.find(name, at + 1)) {
    // Reading one character back stays inside the text, because `begin` is the tag's '<' and no
    // name can match there.
    char before = s[at - 1];
    if (!(std::isspace(static_cast<unsigned char>(before)) || before == ';' || before == '"' || before == '\''))
      continue;
    std::size_t i = at + name.size();
    while (i < end && s[i] == ' ') ++i;
    // This also keeps a search for "stroke" from stopping at "stroke-width", where a '-' follows.
    if (i >= end || (s[i] != '=' && s[i] != ':')) continue;
    ++i;
    while (i < end && s[i] == ' ') ++i;
    if (i < end && (s[i] == '"' || s[i] == '\'')) ++i;
    std::size_t j = i;
    while (j < end && s[j] != '"' && s[j] != '\'' && s[j] != ';' && s[j] != ' ' && s[j] != '/' && s[j] != '>') ++j;
    return std::make_pair(i, j - i);
  }
  return std::nullopt;
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

WidenedOutlines widenOutlines(const std::string& svg, double factor) {
  struct Stroke {
    Width width;
    bool outline;
  };
  std::vector<Stroke> strokes;
  for (std::size_t lt = svg.find('<'); lt != std::string::npos; lt = svg.find('<', lt + 1)) {
    if (lt + 1 >= svg.size() || !std::isalpha(static_cast<unsigned char>(svg[lt + 1]))) continue;
    std::size_t gt = svg.find('>', lt);
    if (gt == std::string::npos) break;
    auto w = valueOf(svg, lt, gt, "stroke-width");
    if (!w) continue;
    double value = 0;
    try {
      value = std::stod(svg.substr(w->first, w->second));
    } catch (...) {
      continue;  // a percentage or something else we do not touch
    }
    auto c = valueOf(svg, lt, gt, "stroke");
    bool outline = c && equalsNoCase(svg.substr(c->first, c->second), kOutlineColour);
    // Strokes of other colours are stored too, since one of them may be the inner stroke of the
    // border before it.
    strokes.push_back({{w->first, w->second, value}, outline});
  }
  WidenedOutlines out;
  std::vector<std::pair<Width, double>> changes;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    if (!strokes[i].outline) continue;
    double w = strokes[i].width.value, widened = w * factor;
    if (w > kWidestPlainOutline) {
      // A border under a narrower stroke: what shows of it is (w - inner) / 2 on each side.
      if (i + 1 >= strokes.size() || strokes[i + 1].width.value >= w) continue;
      // Border 12 over inner stroke 4 at factor 2: 4 + 8 * 2 = 20, so the visible 4 on each side
      // becomes 8 and reach is 4.
      double inner = strokes[i + 1].width.value;
      widened = inner + (w - inner) * factor;
    }
    // Starts from 0, so a factor below 1 leaves reach at 0.
    out.reach = std::max(out.reach, (widened - w) / 2);
    changes.push_back({strokes[i].width, widened});
  }
  out.svg = svg;
  // From the back, so the places found stay right.
  for (auto it = changes.rbegin(); it != changes.rend(); ++it)
    out.svg.replace(it->first.at, it->first.len, number(it->second));
  return out;
}

}  // namespace fry
