/*
 * Feeds markup to parseMarkup and checks the resulting StyledText in two ways: the visible
 * characters through utf8(), and the format at a chosen place through formatAt. Both helpers parse
 * on top of one base format, so an expected size or colour is read against that base. Later tests
 * also go the other way, writing the text with toMarkup and parsing the result again. Those round
 * trips hand the same base format to both calls and expect the same text back.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/text/Markup.h"

namespace {

using namespace fry::text;

// Relative sizes in FormatsOfTheTags count from this 20: "+4" gives 24 and "-4" gives 16.
CharFormat base() {
  CharFormat f;
  f.font = "_sans";
  f.size = 20;
  return f;
}

std::string plain(std::string_view markup, MarkupOptions options = {}) {
  return parseMarkup(markup, base(), options).utf8();
}

// Formats of the characters of `needle` (the first occurrence) in the parsed text.
CharFormat formatOf(const StyledText& t, std::string_view needle) {
  // find answers in bytes while formatAt counts code points, so the position must pass through
  // indexOfByte. A needle that also occurs earlier in the shown text would test the wrong place.
  size_t byte = t.utf8().find(needle);
  EXPECT_NE(byte, std::string::npos) << needle;
  return t.formatAt(t.indexOfByte(byte), base());
}

TEST(Markup, ShownText) {
  struct Case {
    const char* markup;
    const char* shown;
  };
  // Tags that add nothing visible vanish, but the blanks around them stay: the spaces on both
  // sides of the <img> leave two between "kept" and "too". Breaks for paragraphs, list items and
  // headings come only between blocks, so a lone "<p>one</p>" ends without a newline. The contents
  // of title, style and script are dropped with their tags.
  const std::vector<Case> cases = {
      {"plain words", "plain words"},
      {"a <b>bold</b> c", "a bold c"},
      {"Tap <a href=\"event:hndShowPrivacy\">Learn More</a>", "Tap Learn More"},
      {"<font color=\"#ff0000\" size=\"20\">red</font>!", "red!"},
      {"<span class=\"x\">kept</span> <img src=\"a.png\"> <textformat leading=\"2\">too</textformat>", "kept  too"},
      {"<B>X</B><FONT COLOR='#00FF00' SIZE=30>Y</FONT>", "XY"},
      {"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;", "&<>\"'AB"},
      {"a<br>b<br/>c<BR />d", "a\nb\nc\nd"},
      {"<p>one</p><p>two</p>", "one\ntwo"},
      {"<p>one</p>", "one"},
      {"line\nbreak kept", "line\nbreak kept"},
      {"<li>x</li><li>y</li>", "\u2022 x\n\u2022 y"},
      {"<h1>Title</h1>Body", "Title\nBody"},
      {"a<!-- hidden -->b", "ab"},
      {"<!DOCTYPE html><html><head><title>T</title><style>p { color: red }</style></head>"
       "<body><p>Hi</p><script>if (a < b) x();</script></body></html>",
       "Hi"},
      {"<b>unclosed", "unclosed"},
      {"</b>stray close", "stray close"},
  };
  for (const Case& c : cases) EXPECT_EQ(plain(c.markup), c.shown) << c.markup;
}

// Anything that is not a well-formed tag or entity is text, shown as written.
TEST(Markup, MalformedMarkupIsShownAsText) {
  const std::vector<const char*> cases = {
      "a < b",  "x<y",    "1 <2 and 3> 2", "<b",       "<a href=\"x>oops", "5 > 3", "<>",
      "</>",    "& more", "AT&T",          "&unknown;", "&#xZZ;",           "a<!-- never closed",
      "<1>",    "< b>",   "<b <i>"};
  for (const char* markup : cases) {
    StyledText t = parseMarkup(markup, base());
    // The rule is output equal to input. One case mixes both kinds: in "<b <i>" the first tag
    // meets another "<" before it closes, so "<b " stays as text.
    std::string expected = markup;
    if (std::string_view(markup) == "<b <i>") expected = "<b ";  // <i> itself is well formed
    EXPECT_EQ(t.utf8(), expected) << markup;
  }
}

TEST(Markup, FormatsOfTheTags) {
  // Each tag wraps one letter that occurs nowhere earlier in the shown text, so formatOf lands
  // inside the right tag.
  StyledText t = parseMarkup(
      "n <b>b</b> <i>i</i> <u>u</u> <font face=\"Noto Sans\" size=\"30\" color=\"#FF0000\">f</font> "
      "<font size=\"+4\">p</font> <font size=\"-4\">m</font> <font color=\"#0f0\">g</font> "
      "<a href=\"event:go\" target=\"_blank\">l</a>",
      base());
  CharFormat n = formatOf(t, "n");
  EXPECT_EQ(n, base());
  EXPECT_TRUE(formatOf(t, "b").bold);
  EXPECT_TRUE(formatOf(t, "i").italic);
  EXPECT_TRUE(formatOf(t, "u").underline);
  CharFormat f = formatOf(t, "f");
  EXPECT_EQ(f.font, "Noto Sans");
  EXPECT_EQ(f.size, 30);
  EXPECT_EQ(f.color, 0xFF0000u);
  EXPECT_EQ(formatOf(t, "p").size, 24);
  EXPECT_EQ(formatOf(t, "m").size, 16);
  // Three digits are doubled one by one: "0f0" becomes 00FF00.
  EXPECT_EQ(formatOf(t, "g").color, 0x00FF00u);
  EXPECT_EQ(formatOf(t, "l").url, "event:go");
  EXPECT_EQ(formatOf(t, " ").url, "");  // the link ends with its tag
}

TEST(Markup, BadAttributeValuesAreIgnored) {
  // A size or colour that cannot be read leaves the inherited value, here 20 and 0. A size of 0 is
  // a readable number, so it is raised to 1 instead of ignored.
  StyledText t = parseMarkup("<font size=\"big\" color=\"red\">x</font><font size=\"0\">y</font>", base());
  EXPECT_EQ(formatOf(t, "x").size, 20);
  EXPECT_EQ(formatOf(t, "x").color, 0u);
  EXPECT_EQ(formatOf(t, "y").size, 1);  // sizes are kept drawable
}

TEST(Markup, NestingAndClosing) {
  StyledText t = parseMarkup("<b>a<u>b</b>c</u>d", base());
  EXPECT_EQ(t.utf8(), "abcd");
  EXPECT_TRUE(formatOf(t, "a").bold);
  EXPECT_TRUE(formatOf(t, "b").bold && formatOf(t, "b").underline);
  // Closing <b> also ends the <u> opened inside it.
  EXPECT_FALSE(formatOf(t, "c").bold || formatOf(t, "c").underline);
  // The late </u> finds nothing open to close and must be ignored without harm to the format of
  // what follows.
  EXPECT_EQ(formatOf(t, "d"), base());
}

TEST(Markup, ParagraphAlignment) {
  // Alignment names match in either case and hold for their own paragraph only, so "after" starts
  // a new line and is Left again.
  StyledText t = parseMarkup("<p align=\"center\">mid</p><p align=\"RIGHT\">end</p>after", base());
  EXPECT_EQ(t.utf8(), "mid\nend\nafter");
  EXPECT_EQ(formatOf(t, "mid").align, Align::Center);
  EXPECT_EQ(formatOf(t, "end").align, Align::Right);
  EXPECT_EQ(formatOf(t, "after").align, Align::Left);
}

TEST(Markup, CondensedWhiteSpaceReadsLikeAWebPage) {
  MarkupOptions web;
  web.condenseWhite = true;
  // A run of spaces and newlines becomes one space, and blanks at either end of the text or next
  // to a break disappear. A run may reach across a tag: in "a <b> b </b> c" the blank before <b>
  // and the one after it count as one.
  EXPECT_EQ(plain("  a \n\n  b  ", web), "a b");
  EXPECT_EQ(plain("<p>\n  First   para.\n</p>\n<p>Second</p>\n", web), "First para.\nSecond");
  EXPECT_EQ(plain("a <b> b </b> c", web), "a b c");
  EXPECT_EQ(plain("x<br>  y", web), "x\ny");
  EXPECT_EQ(plain("  a \n b", {}), "  a \n b");
}

TEST(Markup, LinkStyleAppliesInsideLinks) {
  MarkupOptions options;
  options.linkStyle.bold = true;
  options.linkStyle.color = 0x00C26F;
  StyledText t = parseMarkup("see <a href=\"https://example.org/privacy\">rules</a> here", base(), options);
  CharFormat link = formatOf(t, "rules");
  EXPECT_TRUE(link.bold);
  EXPECT_EQ(link.color, 0x00C26Fu);
  EXPECT_EQ(link.url, "https://example.org/privacy");
  // Neither the link style nor the url may reach past </a>, hence the comparison of the whole
  // format.
  EXPECT_EQ(formatOf(t, "here"), base());
}

TEST(Markup, AttributeEntitiesAreDecoded) {
  StyledText t = parseMarkup("<a href=\"page?a=1&amp;b=2\">x</a>", base());
  EXPECT_EQ(formatOf(t, "x").url, "page?a=1&b=2");
}

TEST(Markup, InvalidUtf8BecomesReplacementCharacters) {
  // 0xFF can never start a UTF-8 sequence, and 0xC3 starts a two-byte one that the following "<"
  // cuts short. Each turns into one U+FFFD, and the </b> is still read as a tag, which leaves four
  // characters.
  StyledText t = parseMarkup("a\xff<b>\xc3</b>z", base());
  EXPECT_EQ(t.utf8(), "a\uFFFD\uFFFDz");
  EXPECT_EQ(t.length(), 4u);
}

TEST(Markup, WritingBackReadsToTheSameText) {
  MarkupOptions web;
  web.condenseWhite = true;
  web.linkStyle.bold = true;
  const std::vector<const char*> samples = {
      "plain",
      "",
      "a <b>bold</b> <u>under</u> <i>it</i>",
      "<font face=\"Noto \\&quot;Sans\\&quot;\" size=\"31.5\" color=\"#123456\">odd</font>",
      "x &lt;tag&gt; &amp; \"quotes\"<br>second line<br><br>fourth",
      "<p align=\"center\">centred <a href=\"event:hndShowPrivacy\">Learn More</a></p>",
      "Привет <b>мир</b> مرحبا 你好",
  };
  for (const char* s : samples) {
    // The second pass checks that text condensed once is not changed by being condensed again, and
    // that a link style already present in the written markup does no harm when it is applied once
    // more.
    for (const MarkupOptions& o : {MarkupOptions{}, web}) {
      StyledText first = parseMarkup(s, base(), o);
      StyledText again = parseMarkup(toMarkup(first, base()), base(), o);
      EXPECT_EQ(again, first) << s << "\n -> " << toMarkup(first, base());
    }
  }
}

// Outside input (a downloaded page) must never break the reader: random bytes around real tags.
TEST(Markup, ArbitraryInputNeverFails) {
  // The fixed seed builds the same 2000 inputs on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  const std::vector<std::string> pieces = {"<b>", "</b>", "<a href=\"", "\">", "</a>", "<", ">", "&", "&#",
                                           ";", "<p", " align=", "<!--", "-->", "<script>", "\xe2\x82", "é",
                                           "<font size=\"-9999\">", "<br/>", "\n", " ", "x"};
  for (int round = 0; round < 2000; ++round) {
    std::string s;
    int n = static_cast<int>(rng() % 30);
    for (int k = 0; k < n; ++k) {
      // About one step in four adds a raw byte, which may be NUL or break a UTF-8 sequence. The
      // others add a piece of markup, some of it cut short, like the first two bytes of a
      // three-byte character.
      if (rng() % 4 == 0) s += static_cast<char>(rng() % 256);
      else s += pieces[rng() % pieces.size()];
    }
    MarkupOptions o;
    o.condenseWhite = rng() % 2;
    StyledText t = parseMarkup(s, base(), o);
    // Line breaks are written back as <br>, so a CR LF or a lone CR reads back as LF.
    std::string expected = t.utf8();
    // Pairs go first: turning every CR into LF before this would leave two line breaks where the
    // text had one CR LF.
    for (size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
    for (char& c : expected)
      if (c == '\r') c = '\n';
    // Default options suffice for reading back, since the first parse has already condensed the
    // text if asked to. Only the characters are compared here, not the formats.
    ASSERT_EQ(parseMarkup(toMarkup(t, base()), base(), {}).utf8(), expected) << s;
  }
}

TEST(Markup, Colours) {
  // A colour needs a "#" or "0x" prefix and hex digits in a fitting number. One bad digit rejects
  // the whole value, so "#12345g" yields nothing instead of a shorter number.
  EXPECT_EQ(parseColor("#00C26F"), 0x00C26Fu);
  EXPECT_EQ(parseColor("0xff9715"), 0xFF9715u);
  EXPECT_EQ(parseColor("#abc"), 0xAABBCCu);
  EXPECT_EQ(parseColor("red"), std::nullopt);
  EXPECT_EQ(parseColor("#12345"), std::nullopt);
  EXPECT_EQ(parseColor("#12345g"), std::nullopt);
}

}  // namespace
