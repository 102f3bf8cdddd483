/*
 * Turns a small HTML-like markup into styled text and writes styled text back as markup. The
 * parser walks the source once, with a stack of formats: an opening tag pushes a changed copy of
 * the current format, a closing tag pops back to the one around it, and text is appended in
 * whatever format is on top. Spaces and paragraph breaks are held back until more text arrives, so
 * none are left at the end. Malformed tags and entities are not errors but stay in the result as
 * text.
 */
#include "runtime/text/Markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "runtime/base/Utf8.h"

namespace fry::text {
namespace {

constexpr double kMinSize = 1, kMaxSize = 1000;

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
// The cast matters: isalnum is undefined for negative values, which bytes of non-ASCII text can be
// where char is signed.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

const std::map<std::string_view, char32_t>& namedEntities() {
  static const std::map<std::string_view, char32_t> table = {
      {"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},     {"apos", U'\''},
      {"nbsp", 0xA0},     {"copy", 0xA9},     {"reg", 0xAE},      {"trade", 0x2122},  {"laquo", 0xAB},
      {"raquo", 0xBB},    {"ndash", 0x2013},  {"mdash", 0x2014},  {"hellip", 0x2026}, {"lsquo", 0x2018},
      {"rsquo", 0x2019},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bull", 0x2022},   {"middot", 0xB7},
      {"euro", 0x20AC},   {"deg", 0xB0},      {"times", 0xD7},
  };
  return table;
}

// An entity at s[i] == '&': its code point and length, or nothing (then '&' is text).
std::optional<std::pair<char32_t, size_t>> readEntity(std::string_view s, size_t i) {
  size_t semi = s.find(';', i + 1);
  // At most 11 characters may stand between '&' and ';', so a lone '&' in prose does not pair up
  // with a distant semicolon.
  if (semi == std::string_view::npos || semi - i > 12) return std::nullopt;
  std::string_view body = s.substr(i + 1, semi - i - 1);
  if (body.size() >= 2 && body[0] == '#') {
    bool hex = body[1] == 'x' || body[1] == 'X';
    std::string_view digits = body.substr(hex ? 2 : 1);
    unsigned long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    // The whole body must be digits: "&#12a;" stays text, as does a number too large for the type.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Zero, surrogates and values past the Unicode range cannot be encoded as characters, so
    // "&#xD83D;" becomes U+FFFD instead.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
    return std::pair{static_cast<char32_t>(value), semi - i + 1};
  }
  // Names match in any case because the body is lowered first; keys in the table must therefore be
  // lower case.
  auto it = namedEntities().find(lowered(body));
  if (it == namedEntities().end()) return std::nullopt;
  return std::pair{it->second, semi - i + 1};
}

std::string decodeEntities(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&')
      if (auto e = readEntity(s, i)) {
        utf8::append(out, e->first);
        // One less than the entity's length, since the loop adds the last step: for "&lt;" i moves
        // by 3 and then by 1.
        i += e->second - 1;
        continue;
      }
    out += s[i];
  }
  return out;
}

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  bool selfClosing = false;
  std::map<std::string, std::string> attributes;  // names lower case, values decoded
  size_t length = 0;                               // of the whole tag in the source
};

// A tag at s[i] == '<', or nothing when it is not a well-formed tag (then '<' is text).
std::optional<Tag> readTag(std::string_view s, size_t i) {
  Tag tag;
  size_t p = i + 1;
  if (p < s.size() && s[p] == '/') {
    tag.closing = true;
    ++p;
  }
  size_t nameStart = p;
  while (p < s.size() && isNameChar(s[p])) ++p;
  // A name must start with a letter, so "a < b" and "<3" keep their '<' as text.
  if (p == nameStart || !std::isalpha(static_cast<unsigned char>(s[nameStart]))) return std::nullopt;
  tag.name = lowered(s.substr(nameStart, p - nameStart));
  while (true) {
    while (p < s.size() && isSpace(s[p])) ++p;
    // Running into the end or another '<' means the tag was never finished.
    if (p >= s.size() || s[p] == '<') return std::nullopt;
    if (s[p] == '>') break;
    if (s[p] == '/' && p + 1 < s.size() && s[p + 1] == '>') {
      tag.selfClosing = true;
      ++p;
      break;
    }
    size_t attrStart = p;
    while (p < s.size() && isNameChar(s[p])) ++p;
    if (p == attrStart) return std::nullopt;
    std::string attr = lowered(s.substr(attrStart, p - attrStart));
    while (p < s.size() && isSpace(s[p])) ++p;
    std::string value;
    if (p < s.size() && s[p] == '=') {
      ++p;
      while (p < s.size() && isSpace(s[p])) ++p;
      if (p >= s.size()) return std::nullopt;
      if (s[p] == '"' || s[p] == '\'') {
        size_t close = s.find(s[p], p + 1);
        if (close == std::string_view::npos) return std::nullopt;
        value = decodeEntities(s.substr(p + 1, close - p - 1));
        p = close + 1;
      } else {
        size_t valueStart = p;
        while (p < s.size() && !isSpace(s[p]) && s[p] != '>' && s[p] != '<') ++p;
        std::string_view raw = s.substr(valueStart, p - valueStart);
        // In <font size=20/> the unquoted value is read as "20/"; its slash belongs to the tag's
        // end, so the value becomes "20" and the tag self-closing.
        if (!raw.empty() && raw.back() == '/' && p < s.size() && s[p] == '>') {
          raw.remove_suffix(1);
          tag.selfClosing = true;
        }
        value = decodeEntities(raw);
      }
    }
    // emplace does not overwrite, so the first of two attributes with the same name wins.
    tag.attributes.emplace(std::move(attr), std::move(value));
  }
  // p rests on the final '>', hence the plus one: "<b>" at 0 ends with p at 2 and has length 3.
  tag.length = p - i + 1;
  return tag;
}

// A signed size is relative to the inherited one: with current 12, "+4" gives 16 and "-2" gives
// 10, while "20px" gives 20. The result is clamped to the allowed range; text that is not a finite
// number gives nullopt and leaves the size alone.
std::optional<double> parseSize(std::string_view text, double current) {
  std::string t = decodeEntities(text);
  std::string_view v = t;
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && (isSpace(v.back()) || v.back() == 'x' || v.back() == 'p')) v.remove_suffix(1);  // "20px"
  int sign = 0;
  // The sign is taken off by hand because from_chars does not accept a leading '+'.
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
    sign = v[0] == '+' ? 1 : -1;
    v.remove_prefix(1);
  }
  double value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value)) return std::nullopt;
  double size = sign == 0 ? value : current + sign * value;
  return std::clamp(size, kMinSize, kMaxSize);
}

bool isOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool isHeading(const std::string& n) { return n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6'; }
bool isBlock(const std::string& n) {
  return isHeading(n) || isOneOf(n, {"p", "div", "li", "tr", "ul", "ol", "table", "blockquote", "hr"});
}
bool isVoid(const std::string& n) { return isOneOf(n, {"br", "hr", "img", "meta", "link", "input", "wbr"}); }
bool dropsContents(const std::string& n) { return isOneOf(n, {"head", "title", "style", "script"}); }

// Keeps a view of the source and a reference to the options, so both must outlive it. Good for one
// run, which moves the result out.
class Parser {
 public:
  Parser(std::string_view src, const CharFormat& base, const MarkupOptions& options)
      : src_(src), options_(options) {
    // The bottom frame holds the base format and is never popped, so current() is valid even after
    // surplus closing tags.
    stack_.push_back({"", base});
  }

  StyledText run() {
    size_t i = 0;
    while (i < src_.size()) {
      char c = src_[i];
      if (c == '<') {
        if (size_t n = skipCommentOrDeclaration(i)) {
          i += n;
          continue;
        }
        if (auto tag = readTag(src_, i)) {
          i += tag->length;
          i = handle(*tag, i);
          continue;
        }
      } else if (c == '&') {
        // Entities go straight to emit, past the whitespace test below, so a space written as
        // "&#32;" survives condensing. A decoded '<' cannot start a tag either.
        if (auto e = readEntity(src_, i)) {
          std::string utf8;
          utf8::append(utf8, e->first);
          emit(utf8);
          i += e->second;
          continue;
        }
      }
      if (options_.condenseWhite && isSpace(c)) {
        pendingSpace_ = true;
        ++i;
        continue;
      }
      // Starting at i + 1 takes the current character unconditionally: a '<' or '&' that proved to
      // be no tag or entity becomes text, and the loop always advances.
      size_t j = i + 1;  // a run of plain text, emitted at once
      while (j < src_.size() && src_[j] != '<' && src_[j] != '&' && !(options_.condenseWhite && isSpace(src_[j]))) ++j;
      emit(src_.substr(i, j - i));
      i = j;
    }
    return std::move(out_);
  }

 private:
  struct Frame {
    std::string tag;
    CharFormat format;
  };

  const CharFormat& current() const { return stack_.back().format; }

  size_t skipCommentOrDeclaration(size_t i) const {
    std::string_view rest = src_.substr(i);
    if (rest.starts_with("<!--")) {
      size_t end = src_.find("-->", i + 4);
      // Zero means nothing to skip. An unterminated comment then fails in readTag as well, and its
      // '<' is shown as text.
      return end == std::string_view::npos ? 0 : end + 3 - i;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
      size_t end = src_.find('>', i + 2);
      return end == std::string_view::npos ? 0 : end + 1 - i;
    }
    return 0;
  }

  void emit(std::string_view text) {
    if (text.empty()) return;
    // The break goes first and cancels a waiting space, so a new paragraph does not begin with a
    // blank.
    if (pendingBreak_) {
      out_.append("\n", breakFormat_);
      pendingBreak_ = false;
      pendingSpace_ = false;
    }
    if (pendingSpace_) {
      // A space at the start of the text or of a line is dropped. Otherwise it takes the format of
      // the text after it: in "a <b>b</b>" the space is bold.
      if (!out_.empty() && !out_.utf8().ends_with('\n')) out_.append(" ", current());
      pendingSpace_ = false;
    }
    out_.append(text, current());
  }

  void lineBreak() {
    // An owed paragraph break is written before the explicit one, so "<p>a</p><br>b" gives a, two
    // newlines, b.
    if (pendingBreak_) out_.append("\n", breakFormat_);
    pendingBreak_ = false;
    pendingSpace_ = false;
    out_.append("\n", current());
  }

  // A paragraph ends: the break is written only if more text follows, and never doubled.
  void paragraphBreak() {
    // In "<p>a</p><p>b</p>" both the first closing tag and the second opening tag ask for a break;
    // the pending flag merges them into one newline.
    if (!out_.empty() && !out_.utf8().ends_with('\n') && !pendingBreak_) {
      pendingBreak_ = true;
      breakFormat_ = current();
    }
    pendingSpace_ = false;
  }

  // Applies one tag and returns where parsing goes on. That is next, just behind the tag, unless
  // the element's contents are dropped too.
  size_t handle(const Tag& tag, size_t next) {
    if (tag.closing) {
      close(tag.name);
      return next;
    }
    if (dropsContents(tag.name)) {
      if (tag.selfClosing) return next;
      return skipPast("</" + tag.name, next);
    }
    if (tag.name == "br") {
      lineBreak();
      return next;
    }
    if (isBlock(tag.name)) paragraphBreak();
    // These have no closing tag to wait for, so pushing a frame would leak their format into
    // everything after them. A block such as hr has already asked for its break.
    if (isVoid(tag.name) || tag.selfClosing) return next;

    CharFormat f = current();
    auto attr = [&](const char* name) -> const std::string* {
      auto it = tag.attributes.find(name);
      return it == tag.attributes.end() ? nullptr : &it->second;
    };
    if (tag.name == "b" || tag.name == "strong" || isHeading(tag.name)) f.bold = true;
    else if (tag.name == "i" || tag.name == "em") f.italic = true;
    else if (tag.name == "u") f.underline = true;
    else if (tag.name == "font") {
      if (auto* face = attr("face"); face && !face->empty()) f.font = *face;
      // Relative sizes build on the inherited size, so nested "+2" tags add up.
      if (auto* size = attr("size"))
        if (auto s = parseSize(*size, f.size)) f.size = *s;
      if (auto* color = attr("color"))
        if (auto c = parseColor(*color)) f.color = *c;
    } else if (tag.name == "a") {
      if (auto* href = attr("href")) f.url = *href;
      options_.linkStyle.applyTo(f);
    } else if (tag.name == "p" || tag.name == "div") {
      if (auto* align = attr("align"))
        if (auto a = parseAlign(*align)) f.align = *a;
    }
    stack_.push_back({tag.name, f});
    // Emitted after the push so that the bullet has the item's own format; the pending break comes
    // out ahead of it.
    if (tag.name == "li") emit("\u2022 ");
    return next;
  }

  void close(const std::string& name) {
    // Searches from the innermost frame down to index 1, sparing the base. Frames above the match
    // go with it: in "<b><i>x</b>y" the y is neither bold nor italic. Without a match the stack
    // stays as it is.
    for (size_t k = stack_.size(); k-- > 1;) {
      if (stack_[k].tag != name) continue;
      stack_.resize(k);
      break;
    }
    if (isBlock(name)) paragraphBreak();
  }

  // Past the closing tag `closer` (case-insensitive) from `from`; the end of the text if there is none.
  size_t skipPast(const std::string& closer, size_t from) const {
    // Only the source character is lowered; closer must already be lower case, as tag names are.
    auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    auto it = std::search(src_.begin() + static_cast<std::ptrdiff_t>(from), src_.end(), closer.begin(), closer.end(), same);
    if (it == src_.end()) return src_.size();
    size_t gt = src_.find('>', static_cast<size_t>(it - src_.begin()));
    return gt == std::string_view::npos ? src_.size() : gt + 1;
  }

  std::string_view src_;
  const MarkupOptions& options_;
  std::vector<Frame> stack_;
  StyledText out_;
  bool pendingBreak_ = false;
  bool pendingSpace_ = false;
  CharFormat breakFormat_;
};


std::string sizeText(double size) {
  char buf[32];
  if (size == std::floor(size)) std::snprintf(buf, sizeof buf, "%.0f", size);
  else std::snprintf(buf, sizeof buf, "%.3g", size);
  return buf;
}

}  // namespace

std::optional<uint32_t> parseColor(std::string_view text) {
  std::string t = lowered(text);
  std::string_view v = t;
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  if (v.starts_with("#")) v.remove_prefix(1);
  else if (v.starts_with("0x")) v.remove_prefix(2);
  else return std::nullopt;
  if (v.size() != 6 && v.size() != 3) return std::nullopt;
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  // Each digit is doubled: "#F80" is read as 0xF80 and widens to 0xFF8800.
  if (v.size() == 3)
    value = ((value & 0xF00) << 12 | (value & 0xF00) << 8) | ((value & 0xF0) << 8 | (value & 0xF0) << 4) |
            ((value & 0xF) << 4 | (value & 0xF));
  return value;
}

StyledText parseMarkup(std::string_view markup, const CharFormat& base, const MarkupOptions& options) {
  // The parser only views this string, so it has to stay alive until run() returns.
  std::string valid = validUtf8(markup);
  return Parser(valid, base, options).run();
}

std::string toMarkup(const StyledText& text, const CharFormat& fallback) {
  // The whole text goes into a single paragraph, which takes its alignment from the first
  // character's format.
  const CharFormat& first = text.formatAt(0, fallback);
  std::string out = "<p align=\"";
  out += alignName(first.align);
  out += "\">";
  const std::string& utf8 = text.utf8();
  for (const FormatRun& run : text.runs()) {
    const CharFormat& f = run.format;
    out += "<font face=\"";
    escapeMarkup(out, f.font, true);
    out += "\" size=\"" + sizeText(f.size) + "\" color=\"";
    char color[8];
    // The mask keeps this to six digits, which with '#' and the terminator exactly fill the
    // buffer.
    std::snprintf(color, sizeof color, "#%06X", static_cast<unsigned>(f.color & 0xFFFFFF));
    out += color;
    out += "\">";
    if (!f.url.empty()) {
      out += "<a href=\"";
      escapeMarkup(out, f.url, true);
      out += "\">";
    }
    if (f.bold) out += "<b>";
    if (f.italic) out += "<i>";
    if (f.underline) out += "<u>";
    // Run bounds are converted to byte offsets before slicing the UTF-8 text.
    std::string_view body(utf8.data() + text.byteOffset(run.begin), text.byteOffset(run.end) - text.byteOffset(run.begin));
    for (size_t k = 0; k < body.size(); ++k) {
      char c = body[k];
      if (c == '\r' || c == '\n') {
        // A CR LF pair counts as one line break.
        if (c == '\r' && k + 1 < body.size() && body[k + 1] == '\n') ++k;
        out += "<br>";
      } else {
        escapeMarkup(out, std::string_view(&body[k], 1), false);
      }
    }
    // Closed in the reverse of the opening order, so the tags nest properly.
    if (f.underline) out += "</u>";
    if (f.italic) out += "</i>";
    if (f.bold) out += "</b>";
    if (!f.url.empty()) out += "</a>";
    out += "</font>";
  }
  out += "</p>";
  return out;
}

// Works byte by byte, which is fine for UTF-8: the escaped characters are ASCII and never occur
// inside a multi-byte sequence. Quotes need escaping only within attribute values.
void escapeMarkup(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      default: out += c;
    }
  }
}

}  // namespace fry::text
