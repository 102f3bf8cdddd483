/*
 * Drives the policy viewer and its bottom bar on a test bed where the tests answer or fail HTTP
 * requests by hand and move time on with driver steps. A test starts the bed, answers a request
 * found by part of its address, steps so that the answer takes effect, and then looks at the text
 * field, the scroll thumb or the private folder. The bar tests share the viewer's fixture, since
 * the policy object owns the way to both. The plain tests in between call the record cut and the
 * page-to-markup conversion directly, without a bed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/privacy/PolicyMarkup.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "game/privacy/PrivacyFiles.h"
#include "game/privacy/PrivacyPolicy.h"
#include "runtime/store/TextRecord.h"
#include "runtime/text/TextField.h"
#include "tests/game/privacy/ElementTestBed.h"
#include "tests/game/privacy/PrivacyTestBed.h"
#include "runtime/base/Utf8.h"

namespace frybloom {
namespace {

using testing::PrivacyTestBed;

constexpr const char* PAGE = "privacypolicy-apps.html";
constexpr const char* MESSAGE = "Please connect to Internet to read our Privacy Rules";

// Repeats the words until the body has at least size bytes, so it ends on a whole repetition: the
// default 39-byte sentence needs 103 rounds and gives 4017 bytes, not 4000. The size counts bytes,
// not letters, which matters for accented words. The link comes last, so its word is the end of
// the shown text.
std::string longPage(const std::string& words = "Our apps keep very little information. ", std::size_t size = 4000) {
  std::string body;
  while (body.size() < size) body += words;
  return "<html><head><title>T</title></head><body><h1>Privacy</h1><p>" + body +
         "<a href=\"https://example.org/\">link</a></p></body></html>";
}

// Members are constructed before the constructor body runs, so the assets are loaded after bed
// exists but before a test calls bed.start().
class Viewer : public ::testing::Test {
 protected:
  Viewer() { testing::loadGameAssets(); }
  // Looks the field up through bed.policy() on each call instead of keeping a pointer, so it stays
  // right after bed.restart().
  fry::TextField* field() { return bed.policy().child<fry::TextField>("txt"); }
  fry::Node* thumb() { return bed.policy().getChildByName("btnScroll"); }
  PrivacyTestBed bed;
};

TEST_F(Viewer, OfflineFirstStartShowsTheMessageThenTheRetryBringsThePageAndCachesIt) {
  bed.start();
  ASSERT_EQ(bed.http.urlsWith(PAGE).size(), 1u);
  EXPECT_EQ(field()->text(), MESSAGE);
  EXPECT_EQ(field()->getTextFormat(0, 1).size, 35);
  bed.http.failLast(PAGE);
  // A retry waits 240 steps after the failure. Checking at 239 and again one step later pins the
  // delay exactly.
  bed.driver.step(239);
  EXPECT_EQ(bed.http.urlsWith(PAGE).size(), 1u);
  bed.driver.step();
  ASSERT_EQ(bed.http.urlsWith(PAGE).size(), 2u);
  bed.http.answerLast(PAGE, longPage());
  bed.driver.step();
  EXPECT_THAT(field()->text(), ::testing::StartsWith("Privacy"));
  EXPECT_EQ(field()->getTextFormat(0, 1).size, 24);  // the designed size, not the message's
  EXPECT_FALSE(bed.policy().loading());
  EXPECT_EQ(field()->y(), -340);
  // The field is 100 taller than its text, and the bottom limit puts the field's lower edge at
  // 400. A text height of 1500 would give a field of 1600 and a limit of -1200.
  EXPECT_DOUBLE_EQ(field()->fieldHeight(), field()->textHeight() + 100);
  EXPECT_DOUBLE_EQ(bed.policy().bottomLimit(), 400 - field()->fieldHeight());
  auto cached = readPrivacyFile(bed.policy().services().privateFolder, POLICY_FILE);
  ASSERT_TRUE(cached);
  // The cache holds the converted field markup, not the page as the server sent it, so an offline
  // start can show it without the network.
  EXPECT_EQ(*cached, field()->htmlText());

  // The next start offline shows the cached page.
  bed.restart();
  // Failing the request rules out the network as the source, so the text seen next can only come
  // from the cached file.
  bed.http.failLast(PAGE);
  bed.driver.step();
  EXPECT_THAT(field()->text(), ::testing::StartsWith("Privacy"));
  EXPECT_FALSE(bed.policy().showingMessage());
}

TEST_F(Viewer, LinksOfThePolicyAreBoldAndGreen) {
  bed.start();
  bed.http.answerLast(PAGE, longPage());
  bed.driver.step();
  // The search returns a byte offset, which serves as a character position here because the
  // default page text is plain ASCII.
  int at = static_cast<int>(field()->text().rfind("link"));
  auto f = field()->getTextFormat(at, at + 4);
  EXPECT_EQ(f.color, 0x00C26Fu);
  EXPECT_EQ(f.bold, true);
  EXPECT_EQ(f.url, "https://example.org/");
}

TEST_F(Viewer, FiveRetriesAtMost) {
  bed.start();
  // Rounds one to five each bring a retry, which makes six requests with the first. Rounds six to
  // eight wait just as long and must add nothing.
  for (int i = 0; i < 8; ++i) {
    bed.http.failLast(PAGE);
    bed.driver.step(240);
  }
  EXPECT_EQ(bed.http.urlsWith(PAGE).size(), 6u);
  EXPECT_EQ(bed.policy().retries(), 5);
}

// An answer that arrives but holds too little text ends the loading, unlike a failed request. The
// 600 steps cover more than two retry delays, so a wrongly scheduled retry would show up.
TEST_F(Viewer, ShortPageCountsAsNoTextAndStopsTheLoadingWork) {
  bed.start();
  bed.http.answerLast(PAGE, "<p>Too short.</p>");
  bed.driver.step();
  EXPECT_EQ(field()->text(), MESSAGE);
  EXPECT_FALSE(bed.policy().loading());
  bed.driver.step(600);
  EXPECT_EQ(bed.http.urlsWith(PAGE).size(), 1u);
}

// The field follows the pointer one to one between its two limits, while the thumb runs the other
// way, from -260 at the top of the page to 295 at its end.
TEST_F(Viewer, DraggingStopsAtBothLimitsAndMovesTheIndicator) {
  bed.start();
  bed.http.answerLast(PAGE, longPage());
  bed.driver.step();
  bed.policy().show(bed.root.get());
  ASSERT_TRUE(bed.policy().isOpen());
  EXPECT_DOUBLE_EQ(thumb()->y(), -260);
  fry::Point start{640, 500};
  bed.driver.drag(start, {640, -20000}, 4);
  EXPECT_DOUBLE_EQ(field()->y(), bed.policy().bottomLimit());
  EXPECT_DOUBLE_EQ(field()->y() + field()->fieldHeight(), 400);
  EXPECT_DOUBLE_EQ(thumb()->y(), 295);
  bed.driver.drag(start, {640, 30000}, 4);
  EXPECT_DOUBLE_EQ(field()->y(), bed.policy().topLimit());
  EXPECT_DOUBLE_EQ(thumb()->y(), -260);
  // The drag before this one overshot the top by far. That excess must not be carried over: 100 up
  // from here moves the field exactly 100 from the top limit.
  bed.driver.drag(start, {640, 400}, 4);
  EXPECT_NEAR(field()->y(), bed.policy().topLimit() - 100, 1e-6);
  EXPECT_GT(thumb()->y(), -260);
}

TEST_F(Viewer, TheMouseWheelScrollsThreeLinesANotchWithinTheSameLimits) {
  std::vector<fry::Handle> keep;
  bed.start();
  bed.http.answerLast(PAGE, longPage());
  bed.driver.step();
  bed.policy().show(bed.root.get());
  ASSERT_TRUE(bed.policy().isOpen());
  int heardBelow = 0;
  // This listener stands for whatever lies under the viewer. It must stay silent through all four
  // wheel turns, including those that hit a limit and move nothing further.
  keep.push_back(bed.driver.stage().on(fry::ev::MOUSE_WHEEL, [&](fry::Event&) { ++heardBelow; }));
  const double top = bed.policy().topLimit();
  const fry::Point over{640, 500};
  bed.driver.wheel(over, -2);  // towards the reader: further down the page
  EXPECT_NEAR(field()->y(), top - 2 * PrivacyPolicy::kWheelStep, 1e-6);
  EXPECT_GT(thumb()->y(), -260);
  // Two notches down and one back up leave the field one step below the top, so the wheel adds to
  // the current position.
  bed.driver.wheel(over, 1);
  EXPECT_NEAR(field()->y(), top - PrivacyPolicy::kWheelStep, 1e-6);
  bed.driver.wheel(over, 50);
  EXPECT_DOUBLE_EQ(field()->y(), top);
  EXPECT_DOUBLE_EQ(thumb()->y(), -260);
  bed.driver.wheel(over, -1000);
  EXPECT_DOUBLE_EQ(field()->y(), bed.policy().bottomLimit());
  EXPECT_DOUBLE_EQ(thumb()->y(), 295);
  EXPECT_EQ(heardBelow, 0) << "the game under the viewer does not scroll along";
}

TEST_F(Viewer, CloseButtonClosesWithoutADragAndPressesNeverReachTheStage) {
  std::vector<fry::Handle> keep;
  bed.start();
  int stagePresses = 0;
  keep.push_back(bed.driver.stage().on(fry::ev::MOUSE_DOWN, [&](fry::Event&) { ++stagePresses; }));
  bed.policy().show(bed.root.get());
  bed.driver.tap({640, 400});
  EXPECT_EQ(stagePresses, 0);
  fry::Node* close = bed.policy().getChildByName("btnClose");
  ASSERT_NE(close, nullptr);
  bed.driver.tap(fry::HeadlessDriver::centerOf(*close));
  EXPECT_FALSE(bed.policy().isOpen());
  EXPECT_EQ(stagePresses, 0);
  // The same point that was swallowed while the viewer was open now reaches the stage. This proves
  // the listener works and gives the earlier zeros their meaning.
  bed.driver.tap({640, 400});
  EXPECT_EQ(stagePresses, 1);
  // Opens again, at the stage's centre.
  bed.policy().show(bed.root.get());
  EXPECT_EQ(bed.policy().x(), 640);
  // The viewer hangs itself on the stage although show() was given the root node.
  EXPECT_EQ(bed.policy().parent(), &bed.driver.stage());
}

TEST_F(Viewer, GotoPrivacyOpensTheViewerOverTheForms) {
  bed.start();
  bed.http.answerLast("application_id", "popup_group:{ p1:{ ctrl_a:{ x:'1' } } }");
  bed.driver.step();
  bed.ctrl().parseCmdList("goto=privacy;");
  ASSERT_TRUE(bed.policy().isOpen());
  // The last child is drawn on top, so this index means that nothing on the stage covers the
  // viewer, while the forms below it stay shown.
  EXPECT_EQ(bed.driver.stage().getChildIndex(&bed.policy()), bed.driver.stage().numChildren() - 1);
  EXPECT_TRUE(bed.ctrl().formsShown());
}

TEST_F(Viewer, TextOverTheRecordLimitIsShownAndCachedCutOnAWholeCharacter) {
  bed.start();
  // The sentence is 45 bytes but 40 characters, so 1778 rounds give 80010 bytes and 71120
  // characters. That is over the 65535 bytes of a record and, counted either way, over the 70000
  // checked below.
  bed.http.answerLast(PAGE, longPage("Ünïcödé wörds keep their letters whole. ", 80000));
  bed.driver.step();
  EXPECT_GT(field()->length(), 70000);
  auto cached = readPrivacyFile(bed.policy().services().privateFolder, POLICY_FILE);
  ASSERT_TRUE(cached);
  EXPECT_LE(cached->size(), 65535u);
  // The lower bound catches a cut that throws away far more than the one broken character, tag or
  // entity at the end.
  EXPECT_GT(cached->size(), 60000u);
  EXPECT_TRUE(fry::utf8::isValid(*cached));
}

// The limit is 65535 bytes, and a cut there may not leave half of anything. Each text puts one
// unit across that limit and expects the cut to step back to where the unit begins.
TEST(RecordCut, EndsOnAWholeCharacterOutsideTagsAndEntities) {
  std::string text(65534, 'a');
  text += "\xC3\xBC";  // a two-byte letter across the limit
  EXPECT_EQ(recordCut(text).size(), 65534u);
  std::string tag(65530, 'a');
  // The tag is 15 bytes long and starts at 65530, so a plain cut would leave its first five,
  // "<font". The whole tag goes instead.
  tag += "<font size=\"3\">";
  EXPECT_EQ(recordCut(tag), std::string(65530, 'a'));
  std::string entity(65532, 'a');
  // A plain cut would keep "&am", which no longer reads as an entity, so the cut falls back to
  // 65532.
  entity += "&amp;";
  EXPECT_EQ(recordCut(entity), std::string(65532, 'a'));
  EXPECT_EQ(recordCut("short"), "short");
}

struct MarkupCase {
  const char* label;
  const char* html;
  const char* text;  // what the field shows
};

// The markup goes through a real field before it is compared, so a stray "<" or "&" that the
// conversion left unescaped would be parsed by the field and change the text. For example,
// &#x263A; must come out as the three UTF-8 bytes E2 98 BA.
TEST(PolicyMarkup, PageBecomesSafeFieldMarkup) {
  const MarkupCase cases[] = {
      {"BodyOnly", "<html><head><title>Title</title></head><body><p>Hello</p></body></html>", "Hello"},
      {"ScriptsDropped", "<p>a<script>alert(1)</script>b</p>", "ab"},
      {"EntitiesDecoded", "Fish &amp; chips &lt;3 &#x263A;", "Fish & chips <3 \xE2\x98\xBA"},
      {"WhiteSpaceCollapsed", "a \n\n   b", "a b"},
      {"UnknownTagsKeepTheirWords", "<article><blink>hi</blink></article>", "hi"},
      {"MalformedShownAsText", "a < b and <unclosed", "a < b and <unclosed"},
      {"UnknownEntityAsText", "&bogus; &", "&bogus; &"},
  };
  for (const auto& c : cases) {
    fry::TextField tf;
    tf.setHtmlText(policyPageToMarkup(c.html));
    EXPECT_EQ(tf.text(), c.text) << c.label;
  }
}

TEST(PolicyMarkup, KeepsTheFieldsOwnLookWhereThePageSetsNone) {
  fry::TextField tf;
  fry::text::TextFormat look;
  look.size = 24;
  look.color = 0x5B3A29;
  // The default format is set before the markup, so the new text can take its size and colour from
  // it wherever the page names none.
  tf.setDefaultTextFormat(look);
  tf.setHtmlText(policyPageToMarkup("<p>plain <b>bold</b></p>"));
  EXPECT_EQ(tf.getTextFormat(0, 5).size, 24);
  EXPECT_EQ(tf.getTextFormat(0, 5).color, 0x5B3A29u);
  // "plain " takes positions 0 to 5, so the bold word covers 6 to 10, with the end not included.
  EXPECT_EQ(tf.getTextFormat(6, 10).bold, true);
}

// --- the privacy bar

class Bar : public Viewer {};

TEST_F(Bar, DormantUntilEUzoneAndThenShownFromTheAnswer) {
  bed.start();
  // The bar object exists from the start. Being off the display list is what counts as hidden.
  EXPECT_EQ(bed.policy().bar()->parent(), nullptr);
  auto rootClip = fry::make<fry::Clip>();
  rootClip->setTotalFrames(3);
  bed.driver.stage().addChild(rootClip);
  bed.policy().EUzone(rootClip.get());
  ASSERT_EQ(bed.http.urlsWith("cookie.privacy.php").size(), 1u);
  bed.http.answerLast("cookie.privacy.php",
                      R"({"ans":true,"text_msg":"Privacy Policy and Terms of Service. Click on Learn More to know your options.",
                          "learn_more_msg":"Learn More","learn_more_link":"https://consent.test/more","okay_button_msg":"OK"})");
  bed.driver.step();
  PrivacyBottomBar* bar = bed.policy().bar();
  ASSERT_EQ(bar->parent(), &bed.driver.stage());
  EXPECT_DOUBLE_EQ(bar->barHeight(), 150);
  EXPECT_DOUBLE_EQ(bar->y(), 768 - 150);
  fry::TextField* tf = bar->field();
  std::string shown = tf->text();
  // Without this check a shorter text would make the unsigned subtraction below wrap round, and
  // substr would throw.
  ASSERT_GE(shown.size(), 10u);
  EXPECT_EQ(shown.substr(shown.size() - 10), "Learn More");
  int end = tf->length(), begin = end - 10;
  auto link = tf->getTextFormat(begin, end);
  EXPECT_EQ(link.color, PrivacyBottomBar::LINK_COLOR);
  EXPECT_EQ(link.bold, true);
  // The words carry an event link that the program handles itself. The address from the answer is
  // requested only after the press.
  EXPECT_EQ(link.url, "event:hndShowPrivacy");
  EXPECT_NE(tf->getTextFormat(0, 5).color, PrivacyBottomBar::LINK_COLOR);
  EXPECT_LE(tf->numLines(), 3);
  EXPECT_EQ(bar->okField()->text(), "OK");

  // Pressing the learn-more words opens the viewer and asks for the link.
  auto box = tf->getCharBoundaries(begin + 2);
  ASSERT_TRUE(box);
  // The middle of one letter inside the link is turned from field to stage coordinates, because
  // the tap takes a stage point.
  bed.driver.tap(tf->localToGlobal({box->x + box->w / 2, box->y + box->h / 2}));
  EXPECT_TRUE(bed.policy().isOpen());
  EXPECT_EQ(bed.http.urlsWith("https://consent.test/more").size(), 1u);
  // Presses on the open viewer go no further, so it is hidden before OK is tapped.
  bed.policy().hide();

  // OK remembers the agreement and removes the bar for good.
  bed.driver.tap(fry::HeadlessDriver::centerOf(*bar->getChildByName("btnOk")));
  EXPECT_EQ(bar->parent(), nullptr);
  EXPECT_FALSE(bed.policy().show_EUbar);
  EXPECT_EQ(readPrivacyFile(bed.policy().services().privateFolder, AGREE_FILE), std::optional<std::string>("1"));
  bed.policy().EUzone(rootClip.get());
  // A fresh answer that asks for the bar must not bring it back once the agreement is stored.
  bed.http.answerLast("cookie.privacy.php", R"({"ans":true})");
  bed.driver.step();
  EXPECT_EQ(bar->parent(), nullptr);
}

TEST_F(Bar, NoBarWithoutAnObjectOrWithAnsFalseOrAfterHideBar) {
  bed.start();
  auto rootClip = fry::make<fry::Clip>();
  bed.driver.stage().addChild(rootClip);
  // Three ways to get no bar: text that is no JSON, JSON that is no object, and an object that
  // says no.
  for (const char* answer : {"not json", "[1,2]", R"({"ans":false})"}) {
    bed.policy().EUzone(rootClip.get());
    bed.http.answerLast("cookie.privacy.php", answer);
    bed.driver.step();
    EXPECT_EQ(bed.policy().bar()->parent(), nullptr) << answer;
  }
  bed.policy().EUzone(rootClip.get());
  // The bar is hidden while its request is still out, so the late answer must not show it.
  bed.policy().hideBar();
  bed.http.answerLast("cookie.privacy.php", R"({"ans":true})");
  bed.driver.step();
  EXPECT_EQ(bed.policy().bar()->parent(), nullptr);
  bed.policy().EUzone(rootClip.get());
  bed.http.failLast("cookie.privacy.php");
  bed.driver.step();
  EXPECT_EQ(bed.policy().bar()->parent(), nullptr);
}

TEST_F(Bar, RootFrameChangeStopsTheViewersLoadingWork) {
  bed.start();
  auto rootClip = fry::make<fry::Clip>();
  rootClip->setTotalFrames(3);
  // A stopped clip changes frame only when told to, so the jump to frame 2 is the one change that
  // can end the loading. Three frames are set because frame 2 has to exist.
  rootClip->stop();
  bed.driver.stage().addChild(rootClip);
  bed.policy().EUzone(rootClip.get(), 200);
  EXPECT_TRUE(bed.policy().loading());
  rootClip->gotoAndStop(2);
  bed.driver.step();
  EXPECT_FALSE(bed.policy().loading());
}

}  // namespace
}  // namespace frybloom
